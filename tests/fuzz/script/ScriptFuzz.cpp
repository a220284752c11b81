// Feeds arbitrary text to the play-script parser, and its first line as a node
// path to the matcher over a deep chain of names. Nothing may crash, recurse
// without bound or take more than linear time.
#include "platform/harness/NodePath.h"
#include "platform/harness/ScriptParser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::ScriptParse parsed = platform::ScriptParser::Parse(text);
  if (!parsed.Ok() && !parsed.actions.empty()) __builtin_trap();  // a bad script runs nothing

  static const std::vector<std::string> names = {"UIRoot", "Canvas", "**", "Main", "btnStart", "Main"};
  std::vector<const std::string*> chain;
  for (int i = 0; i < 64; ++i) chain.push_back(&names[static_cast<std::size_t>(i) % names.size()]);
  platform::NodePath::Matches(chain, text.substr(0, text.find('\n')));
  return 0;
}
