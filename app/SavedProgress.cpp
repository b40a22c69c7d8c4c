/*
 * Opens the store of saved progress at the start and checks at the end that it was written. Open
 * returns null, after a message on standard error, when the game must not go on with the store.
 * KeptAtEnd reports in the same way but answers true or false.
 */
#include "app/SavedProgress.h"

#include <cstdio>
#include <exception>

#include "app/ProductSettings.h"
#include "engine/platform/PrefsStore.h"

std::unique_ptr<engine::PrefsStore> SavedProgress::Open(const std::filesystem::path& dataDir) {
  std::unique_ptr<engine::PrefsStore> store;
  try {
    store = std::make_unique<engine::PrefsStore>((dataDir / ProductSettings::StoreFileName).string(),
                                                 ProductSettings::StoreKey());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brickvolley: cannot open the saved progress: %s\n", e.what());
    // An exception ends here, so callers have only null to check for.
    return nullptr;
  }
  // Progress written with another key is not ours to change: the game stops before anything is written.
  if (store->WrittenWithAnotherKey()) {
    std::fprintf(stderr,
                 "brickvolley: the saved progress in %s was written with another store key (%s differs); it is "
                 "left as it is\n",
                 store->Path().c_str(), ProductSettings::StoreKeyVariable);
    return nullptr;
  }
  // A recovery is reported but is no failure: unlike the two cases above, the store is still
  // returned.
  if (const auto& recovery = store->LastRecovery()) {
    std::fprintf(stderr,
                 "brickvolley: %s; %zu records that still read start a new store, and the damaged file is kept as "
                 "%s\n",
                 recovery->damage.c_str(), recovery->recordsRecovered, recovery->keptAs.c_str());
  }
  return store;
}

bool SavedProgress::KeptAtEnd(engine::PrefsStore& store) {
  // The problem is asked for after the flush, so that the answer takes this last write into
  // account.
  store.Flush();
  if (store.SaveProblem().empty()) return true;
  std::fprintf(stderr, "brickvolley: progress cannot be saved to %s: %s\n", store.Path().c_str(),
               store.SaveProblem().c_str());
  return false;
}
