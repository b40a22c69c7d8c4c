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

std::string SaveProblemBanner::Message() const {
  if (!store.SaveProblem().empty()) {
    return fmt::format("{} {}.\n{}", Text("Save_CannotSave"), store.SaveProblem(), store.Path());
  }
  const auto& recovery = store.LastRecovery();
  if (recovery && world().clock().RealTime() < recoveryNoticeSeconds) {
    std::string news = Text("Save_Recovered");
    const std::string count = engine::TextFormat::N0(recovery->recordsRecovered);
    for (size_t at = news.find("%%"); at != std::string::npos; at = news.find("%%", at + count.size())) {
      news.replace(at, 2, count);
    }
    return fmt::format("{} {}", news, std::filesystem::path(recovery->keptAs).filename().string());
  }
  return {};
}
