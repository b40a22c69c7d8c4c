/*
 * Checks which names load a text from a resources folder and which are refused. Before a test body
 * runs, the fixture fills a temporary folder with real files and symbolic links, and the tests
 * then ask a Resources object built on it for texts by name. A refused name must give no text and
 * exactly one log line. The last test lays out an install tree of its own to see which of two
 * folders FindRoot picks.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/ProductSettings.h"
#include "engine/platform/Resources.h"
#include "tests/helpers/LogCapture.h"
#include "tests/helpers/TempDir.h"

using engine::Resources;
namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& text) {
  // An ofstream does not create missing folders, so they must exist first.
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// resources/ with a few files, and a secret next to it that no resource name may reach.
class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteFile(root / "NewMapData" / "Stage" / "12", "stage twelve");
    WriteFile(root / "BlockColorData.json", "{\"colors\":[]}");
    WriteFile(root / "Strings" / "en.txt", "hello");
    WriteFile(root / "both", "bare");
    WriteFile(root / "both.json", "json");
    WriteFile(dir.Path() / "secret", "do not read");
    // The name "escape" looks harmless; only following the link shows that it leaves the root.
    fs::create_symlink(dir.Path() / "secret", root / "escape");
    fs::create_directory_symlink(dir.Path(), root / "up");
    fs::create_symlink(root / "Strings" / "en.txt", root / "alias");
  }

  TempDir dir;
  // Must stay declared after dir, because members are initialized in declaration order.
  fs::path root = dir.Path() / "resources";
};

TEST_F(ResourcesTest, LoadsByNameWithOrWithoutExtension) {
  Resources resources(root);
  EXPECT_EQ(resources.LoadText("NewMapData/Stage/12"), "stage twelve");
  EXPECT_EQ(resources.LoadText("BlockColorData"), "{\"colors\":[]}");
  EXPECT_EQ(resources.LoadText("BlockColorData.json"), "{\"colors\":[]}");
  EXPECT_EQ(resources.LoadText("Strings/en"), "hello");
  EXPECT_EQ(resources.LoadText("both"), "bare");
  EXPECT_EQ(resources.LoadText("alias"), "hello");  // a link that stays inside is fine
  EXPECT_TRUE(resources.Exists("NewMapData/Stage/12"));
  EXPECT_FALSE(resources.Exists("NewMapData/Stage/13"));
  EXPECT_FALSE(resources.LoadText("NewMapData/Stage"));  // a folder is not a resource
}

TEST_F(ResourcesTest, NamesThatCouldLeaveTheFolderAreRefusedAndLogged) {
  Resources resources(root);
  using namespace std::string_view_literals;
  // The sv suffix keeps the whole length of "BlockColorData\0.json"; a plain C string would end at
  // the zero byte and become "BlockColorData", which loads.
  for (std::string_view name :
       {"../secret"sv, "/etc/passwd"sv, "NewMapData/../../secret"sv, "NewMapData//Stage/12"sv, ""sv, "."sv,
        "./BlockColorData"sv, "NewMapData/Stage/12/"sv, "NewMapData\\Stage\\12"sv, "BlockColorData\0.json"sv,
        "escape"sv, "up/secret"sv, "Strings/en txt"sv, "Strings/%2e%2e"sv}) {
    // A new capture for each name keeps the count of one per name.
    LogCapture log;
    EXPECT_FALSE(resources.LoadText(name)) << name;
    EXPECT_EQ(log.lines.size(), 1u) << name;
  }
}

TEST_F(ResourcesTest, FindRootPrefersTheFolderBesideTheExecutable) {
  TempDir install;
  fs::path bin = install.Path() / "bin";
  WriteFile(install.Path() / "share" / "brickvolley" / "resources" / "x", "installed");
  fs::create_directories(bin);
  EXPECT_EQ(Resources(Resources::FindRoot(bin, ProductSettings::InstalledResources)).LoadText("x"), "installed");
  // Both folders now exist, so this result shows the preference.
  WriteFile(bin / "resources" / "x", "beside");
  EXPECT_EQ(Resources(Resources::FindRoot(bin, ProductSettings::InstalledResources)).LoadText("x"), "beside");
}

}  // namespace
