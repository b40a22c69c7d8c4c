#pragma once
#include <string>

// What the game needs of an analytics service: an event with a name and one named text parameter.
// Logging is fire and forget.
class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;
  virtual void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) = 0;
};
