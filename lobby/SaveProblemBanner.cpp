#include "lobby/SaveProblemBanner.h"

#include <fmt/format.h>

#include <filesystem>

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

std::string SaveProblemBanner::Message() const {
  if (!store.SaveProblem().empty()) {
    return fmt::format("Progress cannot be saved: {}.\n{}", store.SaveProblem(), store.Path());
  }
  const auto& recovery = store.LastRecovery();
  if (recovery && world().clock().RealTime() < recoveryNoticeSeconds) {
    if (recovery->keptAs.empty()) {
      return fmt::format("Saved progress was lost or damaged: {} records came back from the backup.",
                         recovery->fromBackups);
    }
    return fmt::format(
        "Saved progress was damaged: {} records were recovered ({} from the backup).\nDamaged file "
        "kept as {}",
        recovery->recordsRecovered, recovery->fromBackups, std::filesystem::path(recovery->keptAs).filename().string());
  }
  return {};
}
