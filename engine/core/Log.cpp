/*
 * Routes each line to the sink whenever one is set, and otherwise to standard error if its level
 * is shown, so the quiet and verbose flags never hold a line back from a sink.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
std::function<void(std::string_view)>& Sink() {
  static std::function<void(std::string_view)> sink;
  return sink;
}
bool quietLog = false;
bool verboseLog = false;

void Write(std::string_view message, bool shown) {
  if (Sink()) {
    Sink()(message);
  } else if (shown) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  }
}
}  // namespace

// Verbose wins over quiet: with both set, Info lines still reach standard error.
void Log::Info(std::string_view message) { Write(message, verboseLog || !quietLog); }

void Log::Debug(std::string_view message) { Write(message, verboseLog); }

void Log::SetSink(std::function<void(std::string_view)> sink) { Sink() = std::move(sink); }

void Log::SetQuiet(bool quiet) { quietLog = quiet; }

void Log::SetVerbose(bool verbose) { verboseLog = verbose; }

}  // namespace engine
