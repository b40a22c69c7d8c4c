#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "services/AnalyticsClient.h"

// The analytics client of this build: no service is connected, so the events are kept on the player's
// machine, one JSON object a line ({"event", "parameter", "value"}) appended to a file in the data
// folder, and in memory for the run. Without a file they are kept in memory only.
class AnalyticsLog : public AnalyticsClient {
 public:
  struct Event {
    std::string name, parameter, value;
    bool operator==(const Event&) const = default;
  };

  AnalyticsLog() = default;
  explicit AnalyticsLog(std::filesystem::path file) : file_(std::move(file)) {}

  void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) override;
  // Every event of this run, in order.
  const std::vector<Event>& Events() const { return events_; }

 private:
  std::filesystem::path file_;
  std::vector<Event> events_;
};
