/*
 * Decides where the run keeps its progress and what the player is told: early returns settle the
 * cases with nothing to move, then the files are listed, store last, and renamed one by one until
 * one fails.
 */
#include "app/EarlierDataFolder.h"

#include <system_error>
#include <vector>

#include "app/ProductSettings.h"

namespace fs = std::filesystem;

EarlierDataFolder::Move EarlierDataFolder::Into(const fs::path& folder, const fs::path& earlier) {
  std::error_code ec;
  if (!fs::is_directory(earlier, ec)) return {folder, {}};
  const fs::path store = earlier / ProductSettings::StoreFileName;
  if (fs::exists(folder / ProductSettings::StoreFileName, ec)) {
    if (!fs::exists(store, ec)) return {folder, {}};
    return {folder, "the progress of an earlier version in " + earlier.string() +
                        " stays there unused: " + folder.string() + " holds progress of its own"};
  }
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(earlier, ec)) {
    if (entry.path() != store) files.push_back(entry.path());
  }
  if (fs::exists(store, ec)) files.push_back(store);
  if (files.empty()) {
    fs::remove(earlier, ec);
    return {folder, {}};
  }
  for (const fs::path& file : files) {
    const fs::path to = folder / file.filename();
    // A name already taken in `folder` is passed over and its file stays in `earlier`. That cannot
    // happen to the store, because a `folder` with a store has returned above.
    if (fs::exists(to, ec)) continue;
    fs::rename(file, to, ec);
    if (ec) {
      return {earlier, "cannot move " + file.string() + " into " + folder.string() + " (" + ec.message() +
                           "): playing from " + earlier.string()};
    }
  }
  // Removes a directory only when it is empty.
  fs::remove(earlier, ec);  // left when a file of the same name was in the way
  return {folder, "the saved progress moved from " + earlier.string() + " to " + folder.string()};
}
