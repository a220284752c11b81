/*
 * Makes the random choices of a search game in three steps: how many groups per grade, which group
 * and element for each, and which shown groups are targets. The result of each step feeds the next
 * through the caller, and no state is kept here.
 */
#include "battle/search/SearchRules.h"

#include "platform/core/Random.h"

#include <algorithm>

namespace {

// The result is used directly as an index, which relies on Range leaving out its upper bound.
// Callers make sure the size is above zero.
int DrawIndex(std::size_t size) {
  return platform::Random::Range(0, static_cast<int>(size));
}

}  // namespace

std::vector<std::pair<SearchGrade, int>> SearchRules::GradeCounts(
    int elementTotal, const std::vector<std::pair<SearchGrade, int>>& distribution,
    const std::function<int(int rangeId)>& drawRange) {
  std::vector<std::pair<SearchGrade, int>> counts;
  int sum = 0;
  for (std::size_t i = 0; i < distribution.size(); ++i) {
    const auto& [grade, rangeId] = distribution[i];
    int count = std::min(drawRange(rangeId), elementTotal);
    sum += count;
    if (sum > elementTotal) {
      // Takes back the excess: with total 6 and draws of 4 and 5 the sum is 9, so the second count
      // drops from 5 to 2.
      count -= sum - elementTotal;
      counts.emplace_back(grade, count);
      break;
    }
    if (sum < elementTotal && i + 1 == distribution.size()) count += elementTotal - sum;
    counts.emplace_back(grade, count);
  }
  return counts;
}

tsl::ordered_map<int, SearchRules::Shown> SearchRules::ChooseShown(
    const std::vector<std::pair<SearchGrade, int>>& counts, const Catalog& catalog,
    std::vector<int>& listAllGroupIndex) {
  tsl::ordered_map<int, Shown> shown;
  for (const auto& [grade, count] : counts) {
    for (int n = 0; n < count; ++n) {
      if (listAllGroupIndex.empty()) return shown;
      const int at = DrawIndex(listAllGroupIndex.size());
      const int group = listAllGroupIndex[at];
      auto groupGrades = catalog.find(group);
      if (groupGrades == catalog.end()) continue;
      auto elements = groupGrades->second.find(grade);
      // A lost draw still uses up one of the count tries, so fewer groups than asked for can be
      // shown even while the list has some left.
      if (elements == groupGrades->second.end() || elements->second <= 0) continue;  // a lost draw
      shown[group] = Shown{grade, DrawIndex(static_cast<std::size_t>(elements->second))};
      // Leaving the list keeps a group from being shown twice, also for the grades that follow.
      listAllGroupIndex.erase(listAllGroupIndex.begin() + at);
    }
  }
  return shown;
}

std::vector<int> SearchRules::ChooseTargets(std::vector<int> shownGroups, int searchCount) {
  std::vector<int> targets;
  for (int n = 0; n < searchCount; ++n) {
    if (shownGroups.empty()) break;
    const int at = DrawIndex(shownGroups.size());
    targets.push_back(shownGroups[at]);
    shownGroups.erase(shownGroups.begin() + at);
  }
  return targets;
}
