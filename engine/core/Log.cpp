/*
 * Sends each message to the sink if one is set, otherwise to standard error unless quiet; quiet
 * does not affect a sink.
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
}  // namespace

void Log::Info(std::string_view message) {
  if (Sink()) {
    Sink()(message);
  } else if (!quietLog) {
    // A string_view need not end in a null, so its length is passed.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  }
}

void Log::SetSink(std::function<void(std::string_view)> sink) { Sink() = std::move(sink); }

void Log::SetQuiet(bool quiet) { quietLog = quiet; }

}  // namespace engine
