#include "AssetPlan.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FindLevelGenerator.h"
#include "JobPool.h"
#include "SearchSceneGenerator.h"
#include "Stamp.h"
#include "platform/core/Log.h"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<fs::path> JsonFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

bool WriteJson(const std::string& path, const nlohmann::json& j) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::trunc);
  out << j.dump(2) << "\n";
  return static_cast<bool>(out);
}

}  // namespace

void AssetPlan::Build() {
  jobs_.clear();
  AddFindLevels();
  AddSearchScenes();
  AddPortraits();
  AddBackgrounds();
  AddUiSprites();
  AddSounds();
}

void AssetPlan::AddFindLevels() {
  for (const auto& file : JsonFiles(fs::path(ctx_.content) / "levels")) {
    std::string text = ReadText(file);
    FindLevelSpec spec;
    if (!FindLevelSpec::Parse(text, file.string(), spec)) continue;
    AssetJob job;
    job.name = spec.name;
    job.inputs = {text, ctx_.catalogText};
    job.outputs = {ctx_.out + "/" + FindLevelGenerator::TopAddress(spec.name),
                   ctx_.out + "/" + FindLevelGenerator::BottomAddress(spec.name),
                   ctx_.meta + "/FindLevel/" + spec.name + ".json"};
    job.make = [this, spec, outputs = job.outputs] {
      FindLevelGenerator gen(ctx_.catalog, *ctx_.library);
      FindLevelResult r = gen.Generate(spec);
      return r.top.WritePng(outputs[0]) && r.bottom.WritePng(outputs[1]) &&
             WriteJson(outputs[2], FindLevelGenerator::Metadata(spec, r));
    };
    jobs_.push_back(std::move(job));
  }
}

void AssetPlan::AddSearchScenes() {
  for (const auto& file : JsonFiles(fs::path(ctx_.content) / "search")) {
    std::string text = ReadText(file);
    SearchSceneSpec spec;
    if (!SearchSceneSpec::Parse(text, file.string(), spec)) continue;
    AssetJob job;
    job.name = spec.name;
    job.inputs = {text, ctx_.catalogText};
    std::string metaPath = ctx_.meta + "/SearchLevel/" + spec.name + ".json";
    job.outputs = {ctx_.out + "/" + SearchSceneGenerator::PictureAddress(spec.name), metaPath};
    job.make = [this, spec, metaPath] {
      SearchSceneGenerator gen(ctx_.catalog, *ctx_.library);
      SearchSceneResult r = gen.Generate(spec);
      bool ok = r.picture.WritePng(ctx_.out + "/" + SearchSceneGenerator::PictureAddress(spec.name));
      ok = r.preview.WritePng(ctx_.meta + "/SearchLevel/" + spec.name + "_preview.png") && ok;
      for (const auto& [address, sprite] : r.sprites) ok = sprite.WritePng(ctx_.out + "/" + address) && ok;
      return WriteJson(metaPath, SearchSceneGenerator::Metadata(spec, r)) && ok;
    };
    jobs_.push_back(std::move(job));
  }
}
void AssetPlan::AddPortraits() {}
void AssetPlan::AddBackgrounds() {}
void AssetPlan::AddUiSprites() {}
void AssetPlan::AddSounds() {}

RunReport AssetPlan::Execute(const std::string& only, int threads) {
  std::vector<std::function<void()>> work;
  std::atomic<int> made{0}, upToDate{0}, failed{0};
  for (const auto& job : jobs_) {
    if (!only.empty() && job.name.find(only) == std::string::npos) continue;
    std::vector<std::string> parts = job.inputs;
    parts.insert(parts.begin(), std::string(kGeneratorVersion) + "/" + job.name);
    uint64_t hash = Stamp::Hash(parts);
    Stamp stamp(ctx_.meta + "/stamps/" + job.name + ".stamp");
    if (stamp.UpToDate(hash, job.outputs)) {
      ++upToDate;
      continue;
    }
    work.push_back([&job, stamp, hash, &made, &failed] {
      stamp.Remove();  // a run stopped half-way must not leave a valid stamp
      if (job.make()) {
        stamp.Write(hash);
        ++made;
      } else {
        platform::Log::Error("assetgen: {} failed", job.name);
        ++failed;
      }
    });
  }
  JobPool::Run(work, threads);
  return {made.load(), upToDate.load(), failed.load()};
}

}  // namespace assetgen
