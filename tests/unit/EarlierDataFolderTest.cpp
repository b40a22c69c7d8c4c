#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/EarlierDataFolder.h"
#include "app/ProductSettings.h"
#include "engine/platform/PrefsStore.h"
#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/TempDir.h"

namespace fs = std::filesystem;
using engine::PrefsStore;

namespace {

// The data folder ~/.local/share/BrickVolley/ and, in it, the earlier versions' BrickVolley/.
class EarlierDataFolderTest : public testing::Test {
 protected:
  void SetUp() override { fs::create_directories(earlier); }

  // A store at `folder` holding one value of every kind, tagged with `tag`; returns what it holds.
  static std::map<std::string, PrefsStore::Value> WriteStore(const fs::path& folder, const std::string& tag) {
    PrefsStore store((folder / ProductSettings::StoreFileName).string(), ProductSettings::StoreKey());
    store.SetInt("Money", 4321);
    store.SetFloat("Volume", 0.25f);
    store.SetBool("firstLogin", true);
    store.SetString("FirstLoginTime", tag);
    store.SetIntArray("StageStars", {3, 2, 0, 1});
    store.SetVector2("Aim", {1.5f, -2});
    store.Flush();
    return store.Values();
  }
  static std::map<std::string, PrefsStore::Value> ReadStore(const fs::path& folder) {
    return PrefsStore((folder / ProductSettings::StoreFileName).string(), ProductSettings::StoreKey()).Values();
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TempDir dir;
  const fs::path folder = dir.Path() / ProductSettings::DataFolderApplication;
  const fs::path earlier = folder / ProductSettings::EarlierDataFolderName;
};

// Every file comes up a level, the store with every value it held, and the earlier folder goes.
TEST_F(EarlierDataFolderTest, MovesEverythingUpWithEveryValue) {
  const auto kept = WriteStore(earlier, "old");
  std::ofstream(earlier / ProductSettings::WindowFileName) << R"({"width": 360})";
  std::ofstream(earlier / "analytics.log") << "{}\n";

  const EarlierDataFolder::Move move = EarlierDataFolder::Into(folder, earlier);

  EXPECT_EQ(move.folder, folder);
  EXPECT_NE(move.note.find(earlier.string()), std::string::npos) << move.note;
  EXPECT_FALSE(fs::exists(earlier));
  EXPECT_EQ(ReadStore(folder), kept);
  EXPECT_EQ(kept.size(), 6u);
  EXPECT_EQ(Read(folder / ProductSettings::WindowFileName), R"({"width": 360})");
  EXPECT_EQ(Read(folder / "analytics.log"), "{}\n");
  // The next start finds nothing to move and says nothing.
  EXPECT_EQ(EarlierDataFolder::Into(folder, earlier).note, "");
}

// A data folder with a store of its own keeps it: nothing is moved or replaced, and the earlier
// folder stays as it was, named in the note.
TEST_F(EarlierDataFolderTest, NeverReplacesAStoreOfTheDataFolder) {
  const auto now = WriteStore(folder, "new");
  const auto old = WriteStore(earlier, "old");
  std::ofstream(earlier / ProductSettings::WindowFileName) << "old window";

  const EarlierDataFolder::Move move = EarlierDataFolder::Into(folder, earlier);

  EXPECT_EQ(move.folder, folder);
  EXPECT_NE(move.note.find(earlier.string()), std::string::npos) << move.note;
  EXPECT_EQ(ReadStore(folder), now);
  EXPECT_EQ(ReadStore(earlier), old);
  EXPECT_FALSE(fs::exists(folder / ProductSettings::WindowFileName));
}

// A move cut short (the window's file moved, the store not yet) goes on at the next start, and a file
// already in the data folder is never replaced by the earlier one of the same name.
TEST_F(EarlierDataFolderTest, AMoveCutShortGoesOnWithoutReplacingAFile) {
  const auto kept = WriteStore(earlier, "old");
  std::ofstream(folder / ProductSettings::WindowFileName) << "moved before";
  std::ofstream(earlier / "analytics.log") << "earlier";
  std::ofstream(folder / "analytics.log") << "newer";

  const EarlierDataFolder::Move move = EarlierDataFolder::Into(folder, earlier);

  EXPECT_EQ(move.folder, folder);
  EXPECT_EQ(ReadStore(folder), kept);
  EXPECT_EQ(Read(folder / ProductSettings::WindowFileName), "moved before");
  EXPECT_EQ(Read(folder / "analytics.log"), "newer");
  // What could not come up stays where it was.
  EXPECT_EQ(Read(earlier / "analytics.log"), "earlier");
}

// The game itself plays from the one-level folder under $XDG_DATA_HOME, with the earlier store's
// progress moved into it.
TEST_F(EarlierDataFolderTest, TheGameTakesOverTheEarlierFolder) {
  WriteStore(earlier, "old");
  setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
  ChildResult r = RunChild(BuiltProgram("brickvolley"), {"--headless", "--frames", "5"});
  unsetenv("XDG_DATA_HOME");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("the saved progress moved from " + earlier.string()), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(earlier));
  EXPECT_EQ(std::get<int>(ReadStore(folder).at("Money")), 4321);
}

}  // namespace
