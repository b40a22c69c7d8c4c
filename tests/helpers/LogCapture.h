#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"

// Collects the engine's log lines while it lives.
class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { engine::Log::SetSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines;
};
