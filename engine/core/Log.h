#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The engine's log: plain text lines, on standard error unless a sink is set. Info is what a player
// must know (no sound device, progress that cannot be saved); Debug is the developer's (the renderer
// chosen, atlas sizes, reports to services), shown only in a verbose run. A sink gets both.
class Log {
 public:
  static void Info(std::string_view message);
  static void Debug(std::string_view message);
  // Replaces the sink (tests capture lines); an empty function restores standard error.
  static void SetSink(std::function<void(std::string_view)> sink);
  // Silences standard error output (headless bots that print a JSON summary keep stdout clean anyway).
  static void SetQuiet(bool quiet);
  // Shows the Debug lines on standard error too, even where it is quiet otherwise.
  static void SetVerbose(bool verbose);
};

}  // namespace engine
