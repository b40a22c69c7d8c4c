// Writes one frame of game state after another into a preference store, committing each frame and
// printing its number once the commit has returned. The crash test kills it at random moments.
// Usage: prefs_writer <store path>
#include <cstdio>
#include <string>

#include "app/ProductSettings.h"
#include "engine/platform/PrefsStore.h"
#include "tests/helpers/PrefsWriterFrames.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_writer <store path>\n");
    return 2;
  }
  engine::PrefsStore store(argv[1], ProductSettings::StoreKey());
  for (int frame = store.GetInt("frame") + 1;; ++frame) {
    PrefsWriterFrames::Write(store, frame);
    store.Commit();
    std::printf("%d\n", frame);
    std::fflush(stdout);
  }
}
