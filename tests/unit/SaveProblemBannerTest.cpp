/*
 * Starts the lasting objects over a store file that is new, unwritable, damaged or deleted, and
 * checks the text the banner then shows. Each test prepares the file before calling Start, because
 * the store is opened there. Shown then reads the banner out of the world, and RunUntil advances
 * the world's frames to see whether the text stays or goes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TrustedClock.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "lobby/SaveProblemBanner.h"
#include "scenes/LastingObjects.h"
#include "scenes/SceneContext.h"
#include "tests/helpers/ImmutableFile.h"
#include "tests/helpers/LogCapture.h"
#include "tests/helpers/TempDir.h"

namespace {

// The lasting objects of one start of the game over the store file in `dir`.
class SaveProblemBannerTest : public testing::Test {
 protected:
  void Start() {
    store = std::make_unique<engine::PrefsStore>(dir.File("prefs.db"), "test-key");
    clock = std::make_unique<engine::TrustedClock>(*store);
    world = std::make_unique<engine::World>();
    LastingObjects::Create(*world, SceneContext{store.get(), clock.get(), &resources});
    world->Frame(1.0 / 60);
  }
  // Frames of a tenth of a second until `seconds` of real time have passed since the start.
  void RunUntil(double seconds) {
    while (world->clock().RealTime() < seconds) world->Frame(0.1);
  }
  engine::Node* Banner() const { return world->LastingScene().Find("GameData/SaveProblemBanner"); }
  // Gives "" for an inactive banner whatever text its label still holds, so tests compare what a
  // player would see. Banner() must not be null here.
  std::string Shown() const {
    engine::Node* banner = Banner();
    return banner->activeInHierarchy() ? banner->GetComponent<engine::Label>()->text() : "";
  }

  LogCapture log;
  TempDir dir;
  engine::Resources resources{std::filesystem::path(BV_SOURCE_DIR) / "resources"};
  // The clock refers to the store, and the world's objects receive pointers to both. Members are
  // destroyed in reverse order, so the world goes first and the store last of the three.
  std::unique_ptr<engine::PrefsStore> store;
  std::unique_ptr<engine::TrustedClock> clock;
  std::unique_ptr<engine::World> world;
};

TEST_F(SaveProblemBannerTest, StaysHiddenWhileSavingWorks) {
  Start();
  ASSERT_NE(Banner(), nullptr);
  EXPECT_EQ(Shown(), "");
}

TEST_F(SaveProblemBannerTest, AFileThatCannotBeWrittenIsNamedForTheWholeRun) {
  { engine::PrefsStore(dir.File("prefs.db"), "test-key").SetBool("firstLogin", true); }
  ImmutableFile locked(dir.File("prefs.db"));
  if (!locked.Held()) GTEST_SKIP() << "files cannot be made immutable here";
  Start();
  const std::string expected = "Progress cannot be saved: the file is read-only.\n" + dir.File("prefs.db");
  EXPECT_EQ(Shown(), expected);
  // Twice the time a recovery notice lasts, so a text that wrongly expired like one would be gone
  // by now.
  RunUntil(2 * SaveProblemBanner::recoveryNoticeSeconds);
  EXPECT_EQ(Shown(), expected);
}

TEST_F(SaveProblemBannerTest, ARecoveryIsToldForAWhile) {
  std::ofstream(dir.File("prefs.db")) << "not a database";
  Start();
  ASSERT_TRUE(store->LastRecovery());
  const std::string kept = std::filesystem::path(store->LastRecovery()->keptAs).filename().string();
  EXPECT_EQ(Shown(),
            "Saved progress was damaged: 0 records were recovered (0 from the backup).\nDamaged file kept as " + kept);
  // Times count from the start, not from the previous call. A run may overshoot by one 0.1 s
  // frame, so this one ends at least about 0.4 s before the limit.
  RunUntil(SaveProblemBanner::recoveryNoticeSeconds - 0.5);
  EXPECT_NE(Shown(), "");
  RunUntil(SaveProblemBanner::recoveryNoticeSeconds + 0.1);
  EXPECT_EQ(Shown(), "");
}

// A store lost and brought back from its backup says how much came back.
TEST_F(SaveProblemBannerTest, ARestoreFromTheBackupIsTold) {
  {
    engine::PrefsStore kept(dir.File("prefs.db"), "test-key");
    kept.SetBool("firstLogin", true);
    kept.SetInt("Money", 777);
    ASSERT_TRUE(kept.Backup());
  }
  // The store above closed with its block; its two records, "firstLogin" and "Money", are the 2 in
  // the expected text.
  std::filesystem::remove(dir.File("prefs.db"));
  Start();
  ASSERT_TRUE(store->LastRecovery());
  EXPECT_EQ(store->GetInt("Money"), 777);
  EXPECT_EQ(Shown(), "Saved progress was lost or damaged: 2 records came back from the backup.");
}

}  // namespace
