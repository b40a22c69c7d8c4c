// Fuzz target: the replay reader. Any input is either refused with a reason or gives a replay whose
// lines, written again, read back to the same lines.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "app/replay/ReplayFile.h"

namespace {

std::string Written(const ReplayFile& replay) {
  std::string text = ReplayFile::StartLine(replay.start) + "\n";
  for (const ReplayFile::Frame& frame : replay.frames) text += ReplayFile::FrameLine(frame) + "\n";
  if (!replay.CutShort()) text += ReplayFile::EndLine(replay.frameCount, replay.summary) + "\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto read = ReplayFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "input");
  if (auto* problem = std::get_if<std::string>(&read)) {
    if (problem->empty()) std::abort();
    return 0;
  }
  const std::string text = Written(std::get<ReplayFile>(read));
  auto again = ReplayFile::Parse(text, "again");
  if (!std::holds_alternative<ReplayFile>(again) || Written(std::get<ReplayFile>(again)) != text) std::abort();
  return 0;
}
