#include "services/AnalyticsLog.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

void AnalyticsLog::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
  events_.push_back({name, parameter, value});
  if (file_.empty()) return;
  // Only a file is written: opening a FIFO nobody reads would wait for ever.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::symlink_status(file_, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    if (!refused_) engine::Log::Debug("Analytics: " + file_.string() + " is not a regular file; no events are kept");
    refused_ = true;
    return;
  }
  Rotate();
  std::ofstream out(file_, std::ios::app);
  out << nlohmann::ordered_json{{"event", name}, {"parameter", parameter}, {"value", value}}.dump(
             -1, ' ', false, nlohmann::json::error_handler_t::replace)
      << '\n';
  if (!out) engine::Log::Debug("Analytics: cannot write " + file_.string());
}

void AnalyticsLog::Rotate() {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file_, ec);
  if (ec || size < maxBytes_) return;
  std::filesystem::path older = file_;
  older += ".1";
  std::filesystem::rename(file_, older, ec);
  if (!ec) return;
  // Where the full file cannot be moved aside it begins again, so that it still stays small.
  engine::Log::Debug("Analytics: cannot move " + file_.string() + " aside (" + ec.message() + "); it begins again");
  std::ofstream(file_, std::ios::trunc);
}
