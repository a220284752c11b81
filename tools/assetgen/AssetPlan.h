// AssetPlan: reads the content folder and lists every asset of a run as an
// AssetJob; Execute runs the stale ones in parallel and stamps them.
//
//   assetgen::AssetPlan plan(ctx);
//   plan.Build();
//   assetgen::RunReport report = plan.Execute("", 4);   // "" = every asset
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AssetContext.h"
#include "AssetJob.h"
#include "Surface.h"

namespace assetgen {

struct RunReport {
  int made = 0;
  int upToDate = 0;
  int failed = 0;
  int removed = 0;  // leftover files deleted
};

class AssetPlan {
 public:
  explicit AssetPlan(AssetContext& ctx) : ctx_(ctx) {}

  void Build();
  const std::vector<AssetJob>& Jobs() const { return jobs_; }
  // Runs the jobs whose name contains `only` (all when empty) that are not up to date.
  // A full run that did not fail then removes leftovers (see AssetJob.h).
  RunReport Execute(const std::string& only, int threads);
  // Removes the files in the jobs' folders that no job wrote; answers how many.
  int RemoveLeftovers() const;
  static std::string AtlasAddress(const std::string& atlas) { return "Atlas/" + atlas + ".spriteatlas"; }

 private:
  void AddFindLevels();
  void AddSearchScenes();
  void AddPortraits();
  void AddBackgrounds();
  void AddUiSprites();
  void AddSounds();
  bool WriteAtlas(const std::string& atlas, const nlohmann::json& names,
                  const std::map<std::string, std::pair<Surface, int>>& made) const;
  nlohmann::json ReadSpec(const std::string& file) const;

  AssetContext& ctx_;
  std::vector<AssetJob> jobs_;
};

}  // namespace assetgen
