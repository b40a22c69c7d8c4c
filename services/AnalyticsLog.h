#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/AnalyticsClient.h"

// The analytics client of this build: no service is connected, so the events are kept on the player's
// machine, one JSON object a line ({"event", "parameter", "value"}) appended to a file in the data
// folder, and in memory for the run. Without a file they are kept in memory only. The file never grows
// without bound: once it has reached `maxBytes` it is moved aside to the same name with ".1" (the
// one moved aside before is dropped) and a new file begins, so the log holds at most twice that.
class AnalyticsLog : public AnalyticsClient {
 public:
  struct Event {
    std::string name, parameter, value;
    bool operator==(const Event&) const = default;
  };
  // About five thousand events a file.
  static constexpr std::uintmax_t kMaxBytes = 512 * 1024;

  AnalyticsLog() = default;
  explicit AnalyticsLog(std::filesystem::path file, std::uintmax_t maxBytes = kMaxBytes)
      : file_(std::move(file)), maxBytes_(maxBytes) {}

  void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) override;
  // Every event of this run, in order.
  const std::vector<Event>& Events() const { return events_; }

 private:
  // Moves a full file aside before the next line is written.
  void Rotate();

  std::filesystem::path file_;
  std::uintmax_t maxBytes_ = kMaxBytes;
  bool refused_ = false;  // the file is no regular file (said once)
  std::vector<Event> events_;
};
