// Fuzz target: the store's record reader. The input is a store file as found on a disk: the store
// opens it (recovering it when it is damaged) or refuses it naming the file, and what it opened is a
// sound store that opens again without another recovery. The page reader of damaged files also reads
// the input as a file and as a write-ahead log on its own.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/PrefsSalvage.h"
#include "engine/platform/PrefsStore.h"

namespace {

// A folder of the process's own for the store files, removed when the process ends.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "bv-fuzz-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  static const bool removedAtExit = std::atexit([] {
                                      std::error_code ignored;
                                      std::filesystem::remove_all(Folder(), ignored);
                                    }) == 0;
  (void)removedAtExit;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetQuiet(true);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)engine::PrefsSalvage(bytes, {}).Records();
  (void)engine::PrefsSalvage({}, bytes).Records();

  const std::filesystem::path& folder = Folder();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "prefs.db").string();
  std::ofstream(path, std::ios::binary) << bytes;
  size_t trusted = 0;
  try {
    engine::PrefsStore store(path, "fuzz-key");
    trusted = store.TrustedAtOpen();
    if (store.LastRecovery() && store.LastRecovery()->recordsRecovered != trusted) std::abort();
    store.SetInt("written after opening", 1);
    store.Flush();
    // A file can pass its check and still refuse writes; the store then says so and loses nothing.
    if (!store.SaveProblem().empty()) return 0;
  } catch (const std::runtime_error& e) {
    if (std::string_view(e.what()).find(path) == std::string_view::npos) std::abort();
    return 0;
  }
  engine::PrefsStore again(path, "fuzz-key");
  if (again.LastRecovery() || again.TrustedAtOpen() != trusted + 1 || again.GetInt("written after opening") != 1) {
    std::abort();
  }
  return 0;
}
