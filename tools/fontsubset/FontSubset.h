// FontSubset: the game's own cut of the Chinese faces. The system's CJK
// collections hold 65 535 glyphs each; the game shows a few thousand. The
// asset step keeps the characters of every text the game has (content/ and
// the sources) and a fixed common set (ASCII, Latin-1, general and CJK
// punctuation, full-width forms and every GB2312 character, so that typical
// names a player types render), with the layout tables for those glyphs.
//
//   fontsubset::TextScan scan = fontsubset::ScanTexts({"content", "src"});
//   std::set<char32_t> keep = fontsubset::CommonCharacters();
//   keep.insert(...scan.uses keys...);
//   auto bytes = fontsubset::Subset(collection, 2, keep, &error);   // one face, an OpenType file
//   std::set<char32_t> has = fontsubset::Coverage(*bytes, 0);
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace fontsubset {

// Where each character of the texts is first used ("path:line").
struct TextScan {
  std::map<char32_t, std::string> uses;
  size_t files = 0;
};

// The texts under the roots, in path order: the sheets, views, specs and lists
// (.csv, .json, .prefab, .txt) whole, and the string literals of the sources
// (.h, .cpp), read as UTF-8. Control characters are left out.
TextScan ScanTexts(const std::vector<std::filesystem::path>& roots);

// A C++ source with everything but the contents of its string literals blanked
// (comments, code, character literals; line breaks stay, so lines still count).
std::string StringLiterals(std::string_view source);

std::set<char32_t> CommonCharacters();

// Characters that draw nothing of their own (joiners, variation selectors,
// skin-tone modifiers, tags, zero-width spaces): no face needs them.
bool DrawsNothing(char32_t point);

// The family name of face `index` of a font file, or "" when it does not open.
std::string FamilyName(std::span<const uint8_t> font, unsigned index);

// Face `index` of `font` cut down to the characters in `keep` that it has
// (the rest are ignored), with the layout features HarfBuzz shapes with, its
// hinting and its names. Nullopt, with `error` set, when it fails.
std::optional<std::vector<uint8_t>> Subset(std::span<const uint8_t> font, unsigned index,
                                           const std::set<char32_t>& keep, std::string* error);

// The characters face `index` of `font` maps to glyphs.
std::set<char32_t> Coverage(std::span<const uint8_t> font, unsigned index);

// The characters of the scan that would draw as a box with the subset and the
// emoji font: one line each, "path:line: 'c' (U+XXXX) ...".
std::vector<std::string> Uncovered(const TextScan& scan, const std::set<char32_t>& subset,
                                   const std::set<char32_t>& emoji);

std::string CodePointName(char32_t point);

}  // namespace fontsubset
