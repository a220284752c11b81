// SearchRules: the draws that make one search game, apart from the picture
// they are made for. A game shows ElementTotal groups, split between the two
// grades; it draws which groups are shown and which element of each; then it
// draws SearchCount targets among the shown groups, in asking order.
//
//   // ElementTotal 10, grades {Normal: 3..3, Difficulty: 5..5}:
//   auto counts = SearchRules::GradeCounts(10, {{SearchGrade::Normal, 31}, {SearchGrade::Difficulty, 32}},
//                                          drawRange);               // Normal 3, Difficulty 7
//   auto shown = SearchRules::ChooseShown(counts, catalog, listAllGroupIndex);
//   auto order = SearchRules::ChooseTargets(shownGroups, 8);        // 8 groups, asking order
//
// The uniform draws come from the engine's shared generator.
#pragma once

#include "tables/TableEnums.h"

#include <tsl/ordered_map.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class SearchRules {
 public:
  SearchRules() = delete;

  // Grade -> how many elements of that grade a group holds.
  using GroupGrades = std::map<SearchGrade, int>;
  // Group index -> its grades, in the picture's order.
  using Catalog = tsl::ordered_map<int, GroupGrades>;
  // The element shown for a group: its grade and its place among that grade's elements.
  struct Shown {
    SearchGrade grade = SearchGrade::Normal;
    int index = 0;
  };

  // Groups per grade, in the distribution's order. Each count is drawn from
  // its range (drawRange(rangeId)) and cut to what is left of elementTotal;
  // once the sum passes elementTotal no further grade is drawn, and the last
  // grade takes up what the draws left open, so the counts add up to
  // elementTotal. Worked: total 6, {3..3, 5..5} -> 3 + 3; total 10 -> 3 + 7;
  // one grade giving 2 of total 4 -> 4.
  static std::vector<std::pair<SearchGrade, int>> GradeCounts(
      int elementTotal, const std::vector<std::pair<SearchGrade, int>>& distribution,
      const std::function<int(int rangeId)>& drawRange);

  // For every grade with a count, count draws of a group from
  // listAllGroupIndex: a group that has elements of the grade shows one of
  // them (drawn uniformly) and leaves the list; a group without is a lost
  // draw and stays. Stops early when the list runs empty (the picture has
  // fewer groups than asked for).
  static tsl::ordered_map<int, Shown> ChooseShown(const std::vector<std::pair<SearchGrade, int>>& counts,
                                                  const Catalog& catalog,
                                                  std::vector<int>& listAllGroupIndex);

  // searchCount groups drawn one by one from the shown ones, in drawing
  // order; all of them, in a drawn order, when fewer are shown.
  static std::vector<int> ChooseTargets(std::vector<int> shownGroups, int searchCount);
};
