/*
 * Turns the spec files of the content folder into a list of asset jobs and runs those whose stamp
 * no longer matches. Build has to come before Execute: it only describes the jobs, and the
 * pictures and sounds are made later, when Execute hands each job's function to the thread pool.
 * Those functions read the shared context through `this`, so the plan must outlive the run and the
 * context must stay unchanged during it. A full run without failures ends by deleting files that
 * no job accounts for.
 */
#include "AssetPlan.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "AtlasPacker.h"
#include "Backdrop.h"
#include "FindLevelGenerator.h"
#include "FindLevelTemplate.h"
#include "JobPool.h"
#include "Mp3Encoder.h"
#include "PortraitGenerator.h"
#include "SceneComposer.h"
#include "SceneRenderer.h"
#include "SearchLevelTemplate.h"
#include "SearchSceneGenerator.h"
#include "SoundSynth.h"
#include "Stamp.h"
#include "UiSpriteGenerator.h"
#include "platform/core/Log.h"
#include "platform/render/PackedImage.h"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// A missing file gives an empty text, which the JSON parses below turn into a discarded value, so
// they need no separate check for the file.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<fs::path> JsonFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  // With an error code, a missing folder gives an empty list instead of an exception.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified; sorting gives the same job order on every machine.
  std::sort(files.begin(), files.end());
  return files;
}

bool WriteJson(const std::string& path, const nlohmann::json& j) {
  // The error is not looked at here: if the folder could not be made, opening the file fails and
  // the result is false.
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::trunc);
  out << j.dump(2) << "\n";
  return static_cast<bool>(out);
}

}  // namespace

void AssetPlan::Build() {
  // Clearing first lets Build be called again without doubling the jobs.
  jobs_.clear();
  AddFindLevels();
  AddSearchScenes();
  AddPortraits();
  AddBackgrounds();
  AddUiSprites();
  AddSounds();
}

void AssetPlan::AddFindLevels() {
  // The special clue of a level sits on its template's marks, so the sheet that names it is an input.
  const std::map<int, std::string> icons =
      FindLevelTemplate::SpecialIcons(ReadText(fs::path(ctx_.content) / "tables" / "Level_Item.csv"));
  for (const auto& file : JsonFiles(fs::path(ctx_.content) / "levels")) {
    std::string text = ReadText(file);
    FindLevelSpec spec;
    if (!FindLevelSpec::Parse(text, file.string(), spec)) continue;
    const auto icon = icons.find(spec.id);
    const std::string specialIcon = icon == icons.end() ? "" : icon->second;
    AssetJob job;
    job.name = spec.name;
    // A level without a special icon hashes an empty one, so adding, changing or removing the icon
    // in the sheet makes the level's stamp stale even though its spec is untouched.
    job.inputs = {text, ctx_.catalogText, "special icon: " + specialIcon};
    // The order matters, as `make` picks these by index: 0 top picture, 1 bottom picture, 2
    // metadata, 3 template.
    job.outputs = {ctx_.out + "/" + FindLevelGenerator::TopAddress(spec.name),
                   ctx_.out + "/" + FindLevelGenerator::BottomAddress(spec.name),
                   ctx_.meta + "/FindLevel/" + spec.name + ".json",
                   ctx_.out + "/" + FindLevelTemplate::Address(spec.id)};
    // Everything from this loop turn is captured by value, because the function runs long after
    // `spec` and `job` are gone. The writes are chained, so the first failure skips the rest and
    // the job gets no stamp.
    job.make = [this, spec, specialIcon, outputs = job.outputs] {
      FindLevelGenerator gen(ctx_.catalog, *ctx_.library);
      FindLevelResult r = gen.Generate(spec);
      const nlohmann::json meta = FindLevelGenerator::Metadata(spec, r);
      return r.top.WritePng(outputs[0]) && r.bottom.WritePng(outputs[1]) && WriteJson(outputs[2], meta) &&
             WriteJson(outputs[3], LevelItemTree::Build(meta, specialIcon));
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
    std::string templatePath = ctx_.out + "/" + SearchLevelTemplate::Address(spec.prefab);
    job.outputs = {ctx_.out + "/" + SearchSceneGenerator::PictureAddress(spec.name), metaPath, templatePath};
    std::string previewPath = ctx_.meta + "/SearchLevel/" + spec.name + "_preview.png";
    // Sprite addresses are known only after generation, so they are read back from the metadata on
    // disk. That also works for a job that was up to date and did not run this time. Without
    // readable metadata only the preview is named.
    job.extraOutputs = [this, metaPath, previewPath] {
      std::vector<std::string> files = {previewPath};
      auto meta = nlohmann::json::parse(ReadText(metaPath), nullptr, false);
      if (meta.is_discarded() || !meta.is_object()) return files;
      auto add = [&](const char* list, const char* key) {
        for (const auto& e : meta.value(list, nlohmann::json::array()))
          if (e.contains(key) && e[key].is_string())
            files.push_back(ctx_.out + "/" + e[key].get<std::string>());
      };
      add("groups", "silhouette");
      add("elements", "sprite");
      add("covers", "sprite");
      return files;
    };
    job.make = [this, spec, metaPath, templatePath] {
      SearchSceneGenerator gen(ctx_.catalog, *ctx_.library);
      SearchSceneResult r = gen.Generate(spec);
      // From here each write comes before `&& ok`, so one failure does not keep the other files
      // from being written, yet the job still reports false.
      bool ok = r.picture.WritePng(ctx_.out + "/" + SearchSceneGenerator::PictureAddress(spec.name));
      ok = r.preview.WritePng(ctx_.meta + "/SearchLevel/" + spec.name + "_preview.png") && ok;
      for (const auto& [address, sprite] : r.sprites) ok = sprite.WritePng(ctx_.out + "/" + address) && ok;
      const nlohmann::json meta = SearchSceneGenerator::Metadata(spec, r);
      return WriteJson(metaPath, meta) && WriteJson(templatePath, SearchLevelTemplate::Build(meta)) && ok;
    };
    jobs_.push_back(std::move(job));
  }
}
nlohmann::json AssetPlan::ReadSpec(const std::string& file) const {
  std::string path = ctx_.content + "/art/" + file;
  auto j = nlohmann::json::parse(ReadText(path), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    platform::Log::Warning("assetgen: {} is missing or not a JSON object; its assets are skipped", path);
    // The empty object lets callers go on with value() and its defaults: their lists come out
    // empty and no jobs are added. Calling value() on anything but an object would throw.
    return nlohmann::json::object();
  }
  return j;
}

void AssetPlan::AddPortraits() {
  nlohmann::json heads = ReadSpec("heads.json");
  int size = heads.value("size", 256);
  for (const auto& h : heads.value("heads", nlohmann::json::array())) {
    std::string name = h.value("name", "head");
    std::string path = ctx_.out + "/Textures/PlayerIcon/" + name + ".png";
    // Each head is a job hashed over its own entry, so editing one remakes that one alone. The
    // size is shared, so changing it remakes them all.
    jobs_.push_back(
        {"PlayerIcon/" + name,
         {h.dump(), std::to_string(size), ctx_.catalogText},
         {path},
         [this, h, size, path] { return PortraitGenerator(*ctx_.library).Head(h, size).WritePng(path); }});
  }
  nlohmann::json actors = ReadSpec("portraits.json");
  int w = actors.value("width", 640), hgt = actors.value("height", 860);
  for (const auto& a : actors.value("actors", nlohmann::json::array())) {
    std::string name = a.value("name", "actor");
    std::string path = ctx_.out + "/Textures/DialogActor/" + name + ".png";
    jobs_.push_back({"DialogActor/" + name,
                     {a.dump(), std::to_string(w) + "x" + std::to_string(hgt)},
                     {path},
                     [this, a, w, hgt, path] {
                       return PortraitGenerator(*ctx_.library).Portrait(a, w, hgt).WritePng(path);
                     }});
  }
}

namespace {

// The middle of `picture` scaled to cover w x h, as an Image with cropToFill
// shows it in a frame of that size.
Surface CoverCrop(const Surface& picture, int w, int h) {
  Surface card(w, h);
  // The larger ratio covers the frame on both sides. For 1080 x 1920 into 980 x 420 the ratios are
  // 0.907 and 0.219; at 0.907 the picture becomes 980 x 1742, and the offset of -661 cuts the same
  // amount from top and bottom.
  const double scale = std::max(double(w) / picture.Width(), double(h) / picture.Height());
  cairo_t* cr = card.Cr();
  // Moved before scaling, so that the offset counts in pixels of the card and not of the picture.
  cairo_translate(cr, (w - picture.Width() * scale) / 2, (h - picture.Height() * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, picture.Get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint(cr);
  return card;
}

}  // namespace

void AssetPlan::AddBackgrounds() {
  nlohmann::json chapters = ReadSpec("chapters.json");
  int w = chapters.value("width", 1080), h = chapters.value("height", 1920);
  // The main view's chapter cards show only a band of the picture: they get
  // their own picture of the card's size (a twelfth of the memory).
  int cardW = chapters.value("cardWidth", 980), cardH = chapters.value("cardHeight", 420);
  for (const auto& c : chapters.value("backgrounds", nlohmann::json::array())) {
    std::string name = c.value("name", "Chapter");
    std::string path = ctx_.out + "/Textures/ChapterBackGroud/" + name + ".png";
    std::string cardPath = ctx_.out + "/Textures/ChapterBackGroud/" + name + "_card.png";
    jobs_.push_back({"ChapterBackGroud/" + name,
                     {c.dump(), std::to_string(w) + "x" + std::to_string(h),
                      "card " + std::to_string(cardW) + "x" + std::to_string(cardH), ctx_.catalogText},
                     {path, cardPath},
                     [this, c, w, h, path, cardW, cardH, cardPath] {
                       std::string theme = c.value("theme", "room");
                       uint64_t seed = c.value("seed", 1);
                       // Painted only to learn the backdrop's layout for the composer; these
                       // pixels are dropped, and Render gets the theme and seed to draw the final
                       // picture.
                       Surface scratch(w, h);
                       Rng backdropRng(Rng::Mix(seed, "backdrop"));
                       BackdropInfo info = Backdrop::Paint(theme, scratch, backdropRng);
                       SceneComposer composer(ctx_.catalog, *ctx_.library);
                       composer.SetScale(c.value("scale", 1.7f));
                       // A generator separate from the backdrop's: however many numbers the
                       // backdrop draws, the objects' own sequence does not shift.
                       Rng rng(Rng::Mix(seed, "chapter"));
                       int count = c.value("objects", 20);
                       auto objects = count > 0 ? composer.Compose(theme, info, w, h, count, rng)
                                                : std::vector<SceneObject>{};
                       Surface picture = SceneRenderer(*ctx_.library).Render(theme, w, h, seed, objects);
                       return picture.WritePng(path) && CoverCrop(picture, cardW, cardH).WritePng(cardPath);
                     }});
  }
}

void AssetPlan::AddUiSprites() {
  nlohmann::json ui = ReadSpec("ui.json");
  if (!ui.contains("sprites")) return;
  std::string listPath = ctx_.meta + "/UI/sprites.json";
  std::vector<std::string> outputs = {listPath};
  for (const auto& s : ui.value("sprites", nlohmann::json::array()))
    outputs.push_back(ctx_.out + "/Textures/UI/" + s.value("name", "sprite") + ".png");
  const nlohmann::json atlases = ui.value("atlases", nlohmann::json::object());
  for (const auto& [atlas, names] : atlases.items()) {
    outputs.push_back(ctx_.out + "/" + AtlasAddress(atlas));
    outputs.push_back(ctx_.out + "/Atlas/" + atlas + ".png");
  }
  // All sprites and atlases form one job because the atlases are packed from the sprites still in
  // memory. The price is that any edit to ui.json remakes the whole set.
  jobs_.push_back({"UI/sprites", {ui.dump()}, outputs, [this, ui, atlases, listPath] {
                     nlohmann::json list = nlohmann::json::array();
                     std::map<std::string, std::pair<Surface, int>> made;  // name -> picture, border
                     bool ok = true;
                     for (const auto& s : ui.value("sprites", nlohmann::json::array())) {
                       std::string name = s.value("name", "sprite");
                       std::string address = "Textures/UI/" + name + ".png";
                       Surface sprite = UiSpriteGenerator::Make(s);
                       ok = sprite.Valid() && sprite.WritePng(ctx_.out + "/" + address) && ok;
                       // The width and height must be read here, before the sprite is moved into
                       // `made` below.
                       list.push_back({{"name", name},
                                       {"address", address},
                                       {"width", sprite.Width()},
                                       {"height", sprite.Height()},
                                       {"border", UiSpriteGenerator::SliceBorder(s)}});
                       made[name] = {std::move(sprite), UiSpriteGenerator::SliceBorder(s)};
                     }
                     for (const auto& [atlas, names] : atlases.items())
                       ok = WriteAtlas(atlas, names, made) && ok;
                     // The list is written even after a failed sprite or atlas, but the false
                     // result keeps the stamp from being written, so the next run tries again.
                     return WriteJson(listPath, {{"sprites", list}}) && ok;
                   }});
}

bool AssetPlan::WriteAtlas(const std::string& atlas, const nlohmann::json& names,
                           const std::map<std::string, std::pair<Surface, int>>& made) const {
  // These entries point at surfaces owned by `made`, which must therefore stay alive and unchanged
  // until the atlas has been composed.
  std::vector<AtlasSprite> sprites;
  bool ok = names.is_array();
  // Names that are not an array count as an empty list: the atlas is still written, without
  // sprites, and the job fails. One unknown name likewise fails the job but leaves the other
  // sprites in the atlas.
  for (const auto& n : names.is_array() ? names : nlohmann::json::array()) {
    auto it = n.is_string() ? made.find(n.get<std::string>()) : made.end();
    if (it == made.end()) {
      platform::Log::Error("assetgen: atlas {} names {}, which is no sprite of ui.json", atlas, n.dump());
      ok = false;
      continue;
    }
    sprites.push_back({it->first, &it->second.first, it->second.second});
  }
  AtlasLayout layout = AtlasPacker::Pack(sprites);
  std::string png = ctx_.out + "/Atlas/" + atlas + ".png";
  ok = AtlasPacker::Compose(layout, sprites).WritePng(png) && ok;
  std::error_code ec;
  fs::create_directories(fs::path(png).parent_path(), ec);
  std::ofstream out(ctx_.out + "/" + AtlasAddress(atlas), std::ios::trunc);
  out << AtlasPacker::Describe(layout, atlas + ".png").dump(2) << "\n";
  return static_cast<bool>(out) && ok;
}

void AssetPlan::AddSounds() {
  nlohmann::json sounds = ReadSpec("sounds.json");
  for (const auto& e : sounds.value("effects", nlohmann::json::array())) {
    std::string name = e.get<std::string>();
    std::string path = ctx_.out + "/Sound/" + name + ".mp3";
    // The name is the only input because the recipe lives in the code; a changed recipe reaches
    // the stamp through the generator version instead.
    jobs_.push_back({"Sound/" + name, {name}, {path}, [name, path] {
                       std::vector<float> pcm = SoundSynth::Make(name);
                       if (pcm.empty()) {
                         platform::Log::Error("assetgen: no recipe for sound {}", name);
                         return false;
                       }
                       return Mp3Encoder::Write(pcm, SoundSynth::kRate, path);
                     }});
  }
  // Music is optional and is a single track. Its whole entry is hashed, so a new length or seed
  // remakes it.
  if (sounds.contains("music")) {
    nlohmann::json m = sounds["music"];
    std::string path = ctx_.out + "/Sound/" + m.value("name", "BGM") + ".mp3";
    jobs_.push_back({"Sound/" + m.value("name", "BGM"), {m.dump()}, {path}, [m, path] {
                       std::vector<float> pcm =
                           SoundSynth::Music(SoundSynth::kRate, m.value("seconds", 40.0), m.value("seed", 7));
                       return Mp3Encoder::Write(pcm, SoundSynth::kRate, path);
                     }});
  }
}

RunReport AssetPlan::Execute(const std::string& only, int threads) {
  std::vector<std::function<void()>> work;
  std::atomic<int> made{0}, upToDate{0}, failed{0};
  for (const auto& job : jobs_) {
    // A part of the name is enough: "find_10" runs both find_1001 and find_1002. An empty `only`
    // runs every job.
    if (!only.empty() && job.name.find(only) == std::string::npos) continue;
    std::vector<std::string> parts = job.inputs;
    // With the version and the name in the hash, a new generator version makes every stamp stale,
    // and two jobs with equal inputs still hash different texts.
    parts.insert(parts.begin(), ctx_.version + "/" + job.name);
    uint64_t hash = Stamp::Hash(parts);
    Stamp stamp(ctx_.meta + "/stamps/" + job.name + ".stamp");
    if (stamp.UpToDate(hash, job.outputs)) {
      ++upToDate;
      continue;
    }
    // The job is held by reference, which needs jobs_ to stay unchanged until the pool is done;
    // the stamp and hash are locals of this loop turn and are copied. The counters are atomic
    // because several threads raise them.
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
  RunReport report{made.load(), upToDate.load(), failed.load()};
  // Skipped after a failure or a partial run: a job that did not finish may have missing or old
  // metadata, and its extra files would then look like leftovers.
  if (only.empty() && report.failed == 0) report.removed = RemoveLeftovers();
  return report;
}

// Collects what the jobs account for, run or not, and deletes the other regular files in the same
// folders. Subfolders are neither entered nor removed, and a folder in which no job has a file is
// not visited.
int AssetPlan::RemoveLeftovers() const {
  std::set<fs::path> wanted, folders;
  for (const auto& job : jobs_) {
    std::vector<std::string> files = job.outputs;
    if (job.extraOutputs) {
      std::vector<std::string> extra = job.extraOutputs();
      files.insert(files.end(), extra.begin(), extra.end());
    }
    for (const auto& file : files) {
      // Both sides are normalised, since paths are compared by their parts: "out/./a.png" and
      // "out/a.png" would otherwise count as different files and a wanted one would be deleted.
      fs::path path = fs::path(file).lexically_normal();
      wanted.insert(path);
      if (path.extension() == ".png") {  // see Surface
        wanted.insert(platform::PackedImage::PackedName(path.string()));
        wanted.insert(platform::PackedImage::HalfName(path.string()));
      }
      folders.insert(path.parent_path());
    }
  }
  int removed = 0;
  for (const auto& folder : folders) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      fs::path path = entry.path().lexically_normal();
      if (!entry.is_regular_file() || wanted.count(path)) continue;
      // Only a file that is really gone is counted; an error leaves it in place and the sweep goes
      // on.
      if (fs::remove(path, ec)) {
        platform::Log::Info("assetgen: removed {}, which no asset makes any more", path.string());
        ++removed;
      }
    }
  }
  return removed;
}

}  // namespace assetgen
