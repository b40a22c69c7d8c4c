/*
 * Starts the lasting objects in a world of their own, on a throwaway copy of the shipped
 * resources, and reads the load error they leave. StartWith sets up the stage and runs one frame;
 * a test only says how the copy is damaged before that. Undamaged data must give no error, and a
 * broken table must be named with its line.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "data/DataManager.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TrustedClock.h"
#include "engine/scene/World.h"
#include "scenes/LastingObjects.h"
#include "scenes/SceneContext.h"
#include "tests/helpers/TempDir.h"

namespace {

// Starts the lasting objects on a copy of the shipped resources, after `damage` has had its way with it.
std::string StartWith(const std::function<void(const std::filesystem::path&)>& damage) {
  // Declared first so that it is destroyed last: the store and the resources use files in it, and
  // the context below holds pointers to the other locals.
  TempDir dir;
  std::filesystem::copy(std::string(BV_SOURCE_DIR) + "/resources", dir.Path() / "resources",
                        std::filesystem::copy_options::recursive);
  damage(dir.Path() / "resources");
  engine::PrefsStore store(dir.File("prefs.db"), "test key");
  engine::TrustedClock clock(
      store, [] { return int64_t{1800000000}; }, [] { return int64_t{0}; }, [](int64_t) { return int64_t{0}; });
  engine::Resources resources(dir.Path() / "resources");
  engine::World world;
  SceneContext context{&store, &clock, &resources, nullptr};
  LastingObjects::Create(world, context);
  // The error is read only after a frame has run. DataManager::instance has to be set by then even
  // when a table is broken.
  world.Frame(1.0 / 60);
  EXPECT_NE(DataManager::instance, nullptr);
  return LastingObjects::LoadError();
}

// The temporary stream closes at the end of the statement, so the text is in the file before
// anything reads it.
void Overwrite(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

}  // namespace

TEST(LastingObjects, TheShippedDataStartsCleanly) {
  EXPECT_EQ(StartWith([](const std::filesystem::path&) {}), "");
}

TEST(LastingObjects, ABrokenShippedTableStopsTheStartNamingFileAndLine) {
  struct Case {
    const char* file;
    std::function<std::string(std::string)> damage;
    const char* mentions;
  };
  auto replaceLine = [](int n, std::string line) {
    return [n, line](std::string text) {
      size_t start = 0;
      for (int i = 0; i < n; ++i) start = text.find('\n', start) + 1;
      return text.replace(start, text.find('\n', start) - start, line);
    };
  };
  for (const Case& c : std::vector<Case>{
           {"CharBallData", replaceLine(1, "1,500"), "CharBallData line 2: missing field 'housingLock'"},
           {"BallData", replaceLine(5, "5,x,gacha_ball_05,0,0,Grape Ball"), "BallData line 6"},
       }) {
    std::string error = StartWith([&](const std::filesystem::path& root) {
      std::ifstream in(root / c.file);
      // The whole text is read before Overwrite empties the file.
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      Overwrite(root / c.file, c.damage(text));
    });
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.file << ": " << error;
  }
}
