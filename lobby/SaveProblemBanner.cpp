/*
 * Works out the banner's message on each update and touches the label and node only when it
 * differs from the one shown. A current save problem takes precedence over news of a recovery.
 */
#include "lobby/SaveProblemBanner.h"

#include <fmt/format.h>

#include <filesystem>

#include "data/DataManager.h"
#include "engine/core/TextFormat.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"

void SaveProblemBanner::Update() {
  std::string message = Message();
  if (message == shown) return;
  shown = std::move(message);
  text->SetText(shown);
  banner->SetActive(!shown.empty());
}

std::string SaveProblemBanner::Text(const char* term) {
  return DataManager::instance ? DataManager::instance->localization.Text(term) : term;
}

std::string SaveProblemBanner::Filled(std::string text, const char* slot, int64_t number) {
  const std::string digits = engine::TextFormat::N0(number);
  const size_t length = std::char_traits<char>::length(slot);
  // The search resumes behind the inserted digits, so replaced text is never scanned again.
  for (size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + digits.size())) {
    text.replace(at, length, digits);
  }
  return text;
}

std::string SaveProblemBanner::Message() const {
  if (!store.SaveProblem().empty()) {
    return fmt::format("{} {}.\n{}", Text("Save_CannotSave"), store.SaveProblem(), store.Path());
  }
  const auto& recovery = store.LastRecovery();
  if (recovery && world().clock().RealTime() < recoveryNoticeSeconds) {
    // With no kept file there is no file name to report, so a shorter text with a single number is
    // used.
    if (recovery->keptAs.empty()) return Filled(Text("Save_FromBackup"), "%%", recovery->fromBackups);
    std::string news = Filled(Text("Save_Recovered"), "%1%", recovery->recordsRecovered);
    // The first count already stands in the text; the second fills its own slot, and only the file
    // name is appended, without its folders.
    return fmt::format("{} {}", Filled(std::move(news), "%2%", recovery->fromBackups),
                       std::filesystem::path(recovery->keptAs).filename().string());
  }
  return {};
}
