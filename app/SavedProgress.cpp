/*
 * Opens the store for a run and flushes it at the end, sorting failures by weight. What must stop
 * the game comes back as nullptr with a text in `problem`; what it can play on with is only
 * printed to standard error.
 */
#include "app/SavedProgress.h"

#include <fmt/format.h>

#include <cstdio>
#include <exception>

#include "app/ProductSettings.h"
#include "engine/platform/PrefsStore.h"

std::unique_ptr<engine::PrefsStore> SavedProgress::Open(const std::filesystem::path& dataDir, std::string& problem) {
  std::unique_ptr<engine::PrefsStore> store;
  try {
    store = std::make_unique<engine::PrefsStore>((dataDir / ProductSettings::StoreFileName).string(),
                                                 ProductSettings::StoreKey());
  } catch (const std::exception& e) {
    problem = fmt::format("cannot open the saved progress: {}", e.what());
    return nullptr;
  }
  // Progress written with another key is not ours to change: the game stops before anything is written.
  if (store->WrittenWithAnotherKey()) {
    problem =
        fmt::format("the saved progress in {} was written with another store key ({} differs); it is left as it is",
                    store->Path(), ProductSettings::StoreKeyVariable);
    return nullptr;
  }
  if (const auto& recovery = store->LastRecovery()) {
    // The joined text is a temporary that lives until fprintf returns; a pointer to it taken
    // beforehand would dangle.
    std::fprintf(stderr, "brickvolley: %s; %zu records of the saved progress come back (%zu from its backups)%s\n",
                 recovery->damage.c_str(), recovery->recordsRecovered, recovery->fromBackups,
                 recovery->keptAs.empty() ? "" : (", and the damaged file is kept as " + recovery->keptAs).c_str());
  }
  // Not fatal: the store is still returned and `problem` stays untouched.
  if (!store->SaveProblem().empty()) {
    std::fprintf(stderr, "brickvolley: progress cannot be saved to %s: %s; the game plays from what is saved\n",
                 store->Path().c_str(), store->SaveProblem().c_str());
  }
  return store;
}

bool SavedProgress::KeptAtEnd(engine::PrefsStore& store) {
  // Flushed first, so that SaveProblem() is asked after the queued writes; the backup is made only
  // when it reports nothing.
  store.Flush();
  if (store.SaveProblem().empty()) {
    store.Backup();
    return true;
  }
  std::fprintf(stderr, "brickvolley: progress cannot be saved to %s: %s\n", store.Path().c_str(),
               store.SaveProblem().c_str());
  return false;
}
