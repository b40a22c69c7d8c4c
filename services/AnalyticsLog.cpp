#include "services/AnalyticsLog.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

void AnalyticsLog::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
  events_.push_back({name, parameter, value});
  if (file_.empty()) return;
  std::ofstream out(file_, std::ios::app);
  out << nlohmann::ordered_json{{"event", name}, {"parameter", parameter}, {"value", value}}.dump(
             -1, ' ', false, nlohmann::json::error_handler_t::replace)
      << '\n';
  if (!out) engine::Log::Info("Analytics: cannot write " + file_.string());
}
