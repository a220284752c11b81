// fontsubset: writes the game's cut of the system's regular and bold CJK faces
// (see FontSubset.h) into the asset tree, then checks that every character of
// the texts it scanned draws from that cut or the emoji font; a character that
// would draw as a box fails the build, with the file and line that uses it.
//
//   fontsubset --assets build/assets --texts content --texts src
#include "FontSubset.h"

#include "app/GameFonts.h"
#include "platform/core/MappedFile.h"

#include <CLI/CLI.hpp>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace {

// The Simplified Chinese face of a collection: the hinted index if it is that face, else the first that is.
std::optional<unsigned> FindScFace(std::span<const uint8_t> font, unsigned hinted) {
  auto isSc = [&](unsigned i) {
    std::string name = fontsubset::FamilyName(font, i);
    return name.ends_with(" SC") && name.find("Mono") == std::string::npos;
  };
  if (isSc(hinted)) return hinted;
  for (unsigned i = 0; i < 64; ++i)
    if (isSc(i)) return i;
  return std::nullopt;
}

bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  fs::path partial = path;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  fs::rename(partial, path);
  return true;
}

// Cuts one face and checks the texts against it; the number of problems.
int CutFace(const fs::path& source, int hinted, const fs::path& target, const fontsubset::TextScan& scan,
            const std::set<char32_t>& emoji) {
  std::string error;
  auto file = platform::MappedFile::Open(source, &error);
  if (!file) {
    std::cerr << "fontsubset: cannot read " << source.string() << ": " << error << "\n";
    return 1;
  }
  std::optional<unsigned> index = FindScFace(file->Bytes(), static_cast<unsigned>(hinted));
  if (!index) {
    std::cerr << "fontsubset: " << source.string() << " has no Simplified Chinese face\n";
    return 1;
  }
  std::set<char32_t> full = fontsubset::Coverage(file->Bytes(), *index);
  std::set<char32_t> keep = fontsubset::CommonCharacters();
  for (const auto& [point, use] : scan.uses) keep.insert(point);
  // What both faces have is kept, so that the game never needs the full face to
  // know which of the two draws a character (the full face wins, as without a cut).
  std::set_intersection(full.begin(), full.end(), emoji.begin(), emoji.end(), std::inserter(keep, keep.end()));
  std::optional<std::vector<uint8_t>> bytes = fontsubset::Subset(file->Bytes(), *index, keep, &error);
  if (!bytes) {
    std::cerr << "fontsubset: cannot cut face " << *index << " of " << source.string() << ": " << error << "\n";
    return 1;
  }
  if (!WriteFile(target, *bytes)) {
    std::cerr << "fontsubset: cannot write " << target.string() << "\n";
    return 1;
  }
  std::set<char32_t> cut = fontsubset::Coverage(*bytes, 0);
  std::vector<std::string> problems = fontsubset::Uncovered(scan, cut, emoji);
  for (const std::string& problem : problems) std::cerr << problem << "\n";
  std::cout << fmt::format("fontsubset: {} ({}), {} characters of {}, {:.1f} MiB\n", target.filename().string(),
                           fontsubset::FamilyName(*bytes, 0), cut.size(), full.size(),
                           bytes->size() / 1048576.0);
  return static_cast<int>(problems.size());
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"fontsubset: the game's cut of the CJK faces, and the check that it draws every text"};
  std::string assets;
  std::vector<std::string> texts;
  app.add_option("--assets", assets, "the asset root the faces are written under")->required();
  app.add_option("--texts", texts, "a folder of texts the game shows (content, sources); may repeat")->required();
  CLI11_PARSE(app, argc, argv);

  std::vector<fs::path> roots(texts.begin(), texts.end());
  fontsubset::TextScan scan = fontsubset::ScanTexts(roots);
  platform::FontFiles system;
  std::set<char32_t> emoji;
  if (auto file = platform::MappedFile::Open(system.emoji)) emoji = fontsubset::Coverage(file->Bytes(), 0);

  const fs::path folder = fs::path(assets) / kFontFolder;
  int problems = CutFace(system.regular, system.regularIndex, folder / kRegularFontFile, scan, emoji) +
                 CutFace(system.bold, system.boldIndex, folder / kBoldFontFile, scan, emoji);
  if (problems > 0) {
    std::cerr << "fontsubset: " << problems << " problems in " << scan.files << " texts\n";
    return 1;
  }
  std::cout << "fontsubset: " << scan.uses.size() << " characters of " << scan.files << " texts, all drawn\n";
  return 0;
}
