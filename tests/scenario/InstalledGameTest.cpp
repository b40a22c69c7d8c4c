#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/TempDir.h"

namespace fs = std::filesystem;

// The game installed by `cmake --install` (what the .deb holds) plays from its installed tree: the
// binary finds the resources beside it under share/, with the desktop entry, the AppStream file, the
// icon of every size, the manual page, the licence and the changelog in their places.
TEST(InstalledGame, PlaysFromItsInstalledTree) {
  const fs::path cmake = ProgramOnPath("cmake");
  ASSERT_FALSE(cmake.empty());
  TempDir dir;
  const fs::path prefix = dir.Path() / "usr";
  const fs::path build = BuiltProgram("brickvolley").parent_path().parent_path();
  ChildResult install = RunChild(cmake, {"--install", build.string(), "--prefix", prefix.string()});
  ASSERT_EQ(install.exitCode, 0) << install.err;
  for (const char* file :
       {"share/applications/brickvolley.desktop", "share/metainfo/io.github.brickvolley.metainfo.xml",
        "share/icons/hicolor/16x16/apps/brickvolley.png", "share/icons/hicolor/256x256/apps/brickvolley.png",
        "share/brickvolley/resources/NewMapData/Stage/1000.json", "share/man/man6/brickvolley.6.gz",
        "share/doc/brickvolley/copyright", "share/doc/brickvolley/changelog.Debian.gz"}) {
    EXPECT_TRUE(fs::exists(prefix / file)) << file;
  }
  ChildResult run = RunChild(prefix / "bin/brickvolley", {"--headless", "--data-dir", (dir.Path() / "data").string(),
                                                          "--autoplay", "stage", "--turns", "1", "--seed", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["turns"], 1) << run.out;
}
