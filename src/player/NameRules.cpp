#include "player/NameRules.h"

#include "platform/core/LoadedByName.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>
#include <unicode/uvernum.h>

#include <dlfcn.h>

#include <memory>
#include <type_traits>

namespace {

// ICU's break iterator, opened by name the first time a name must be cut: a
// start that cuts no name (every stored one fits) maps none of ICU. The
// functions carry the version suffix of the headers ("ubrk_open_72").
struct BreakLibrary {
  decltype(&utext_openUTF8) openUTF8 = nullptr;
  decltype(&utext_close) closeText = nullptr;
  decltype(&ubrk_open) open = nullptr;
  decltype(&ubrk_setUText) setUText = nullptr;
  decltype(&ubrk_first) first = nullptr;
  decltype(&ubrk_next) next = nullptr;
  decltype(&ubrk_close) close = nullptr;
};

#define NAME_RULES_TEXT(x) #x
#define NAME_RULES_SYMBOL(x) NAME_RULES_TEXT(x)

std::unique_ptr<BreakLibrary> LoadBreaks(const std::string& name, std::string& error) {
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    error = "cannot open " + name + " (" + dlerror() + "); names are cut at a code point";
    return nullptr;
  }
  auto library = std::make_unique<BreakLibrary>();
  bool complete = true;
  auto find = [&](auto& slot, const char* symbol) {
    slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, symbol));
    if (slot == nullptr) {
      complete = false;
      error = name + " has no " + symbol + "; names are cut at a code point";
    }
  };
  // The headers rename each function to its versioned symbol; stringified after expansion.
  find(library->openUTF8, NAME_RULES_SYMBOL(utext_openUTF8));
  find(library->closeText, NAME_RULES_SYMBOL(utext_close));
  find(library->open, NAME_RULES_SYMBOL(ubrk_open));
  find(library->setUText, NAME_RULES_SYMBOL(ubrk_setUText));
  find(library->first, NAME_RULES_SYMBOL(ubrk_first));
  find(library->next, NAME_RULES_SYMBOL(ubrk_next));
  find(library->close, NAME_RULES_SYMBOL(ubrk_close));
  if (!complete) {
    dlclose(handle);
    return nullptr;
  }
  return library;  // kept open for the run
}

const BreakLibrary* Breaks() {
  static platform::LoadedByName<BreakLibrary> libraries("names");
  return libraries.Get("libicuuc.so." U_ICU_VERSION_SHORT, nullptr, LoadBreaks);
}

// The White_Space property.
bool IsBlank(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The end of the last whole code point within `maxBytes`.
size_t CodePointCut(std::string_view text, size_t maxBytes) {
  size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

void Trim(std::string& s) {
  const auto* b = reinterpret_cast<const uint8_t*>(s.data());
  const auto n = static_cast<int32_t>(s.size());
  int32_t first = 0;
  while (first < n) {
    int32_t next = first;
    UChar32 c;
    U8_NEXT(b, next, n, c);
    if (!IsBlank(static_cast<char32_t>(c))) break;
    first = next;
  }
  int32_t last = n;
  while (last > first) {
    int32_t previous = last - 1;  // back to the lead byte of the last code point
    while (previous > first && (b[previous] & 0xC0) == 0x80) --previous;
    int32_t at = previous;
    UChar32 c;
    U8_NEXT(b, at, n, c);
    if (!IsBlank(static_cast<char32_t>(c))) break;
    last = previous;
  }
  s = s.substr(static_cast<size_t>(first), static_cast<size_t>(last - first));
}

}  // namespace

bool NameRules::IsAllowed(char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFD) return false;
  const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);  // C0, DEL, C1
  const bool separator = c == 0x2028 || c == 0x2029;
  const bool bidiControl = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
  return !control && !separator && !bidiControl;
}

std::string NameRules::CutAtCharacter(std::string_view text, int maxBytes) {
  if (maxBytes <= 0) return {};
  if (text.size() <= static_cast<size_t>(maxBytes)) return std::string(text);
  const BreakLibrary* icu = Breaks();
  if (icu == nullptr) return std::string(text.substr(0, CodePointCut(text, static_cast<size_t>(maxBytes))));
  UErrorCode status = U_ZERO_ERROR;
  UText* utext = icu->openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
  UBreakIterator* breaks = icu->open(UBRK_CHARACTER, "", nullptr, 0, &status);
  if (U_SUCCESS(status)) icu->setUText(breaks, utext, &status);
  // Offsets of a UTF-8 UText are byte offsets; the last boundary within the bound is the cut.
  int32_t cut = 0;
  if (U_SUCCESS(status))
    for (int32_t next = icu->first(breaks); next != UBRK_DONE && next <= maxBytes; next = icu->next(breaks))
      cut = next;
  if (breaks) icu->close(breaks);
  if (utext) icu->closeText(utext);
  return std::string(text.substr(0, static_cast<size_t>(cut)));
}

NameRules::Result NameRules::Clean(std::string_view text, int maxBytes) {
  std::string kept;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t at = 0; at < length;) {
    UChar32 c;
    U8_NEXT(bytes, at, length, c);
    if (c < 0 || !IsAllowed(static_cast<char32_t>(c))) continue;
    uint8_t encoded[U8_MAX_LENGTH];
    int32_t size = 0;
    UBool error = false;
    U8_APPEND(encoded, size, U8_MAX_LENGTH, c, error);
    if (!error) kept.append(reinterpret_cast<const char*>(encoded), static_cast<size_t>(size));
  }
  Trim(kept);  // blanks around the name go (a full-width space too)
  Result result;
  result.name = CutAtCharacter(kept, maxBytes);
  // Typed a code point at a time under the byte bound, a sequence can stop
  // after a joiner that joins nothing ("👨" ZWJ ZWJ): the joiners go.
  while (result.name.ends_with("\u200D")) result.name.resize(result.name.size() - 3);
  Trim(result.name);  // a cut may end on a blank between words
  result.blank = result.name.empty();
  return result;
}
