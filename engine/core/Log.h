#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The engine's debug log: plain text lines, on standard error unless a sink is set.
class Log {
 public:
  static void Info(std::string_view message);
  // Replaces the sink (tests capture lines); an empty function restores standard error.
  static void SetSink(std::function<void(std::string_view)> sink);
  // Silences standard error output (headless bots that print a JSON summary keep stdout clean anyway).
  static void SetQuiet(bool quiet);
};

}  // namespace engine
