#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSheetWidth = 5 * 288 + 6 * 8;
constexpr int kSheetHeight = 4 * 512 + 5 * 8;

struct PngSize {
  uint32_t width = 0, height = 0;
};

// The size a PNG file's header gives, or 0 x 0 when the file is no PNG.
PngSize SizeOfPng(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string head(24, '\0');
  if (!in.read(head.data(), 24) || head.compare(1, 3, "PNG") != 0 || head.compare(12, 4, "IHDR") != 0) return {};
  auto word = [&](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(head[at + i]);
    return v;
  };
  return {word(16), word(20)};
}

}  // namespace

// A chapter's sheet is one picture of its twenty stages; a chapter the game does not have is refused
// with one line, and nothing is written.
TEST(ContactSheet, DrawsAChapterAndRefusesChaptersOutsideTheGame) {
  const fs::path tool = BuiltProgram("stagegen");
  TempDir dir;
  ChildResult r = RunChild(tool, {"--sheet", "3", "--out", dir.File("chapter-3.png")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  PngSize size = SizeOfPng(dir.File("chapter-3.png"));
  EXPECT_EQ(size.width, static_cast<uint32_t>(kSheetWidth));
  EXPECT_EQ(size.height, static_cast<uint32_t>(kSheetHeight));

  for (const char* chapter : {"0", "51"}) {
    SCOPED_TRACE(chapter);
    const std::string out = dir.File(std::string("chapter-") + chapter + ".png");
    ChildResult refused = RunChild(tool, {"--sheet", chapter, "--out", out});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.err.find(std::string("no chapter ") + chapter), std::string::npos) << refused.err;
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    EXPECT_FALSE(fs::exists(out));
  }
}

// A stage file of the chapter that does not load stops the sheet with one line naming the file.
TEST(ContactSheet, AStageFileThatDoesNotLoadIsReportedInOneLine) {
  TempDir dir;
  const fs::path tool = dir.Path() / "stagegen";
  std::error_code linked;
  fs::create_hard_link(BuiltProgram("stagegen"), tool, linked);
  if (linked) fs::copy_file(BuiltProgram("stagegen"), tool);
  fs::copy(std::string(BV_SOURCE_DIR) + "/resources", dir.Path() / "resources", fs::copy_options::recursive);
  std::ofstream(dir.Path() / "resources" / "NewMapData" / "Stage" / "7.json", std::ios::trunc) << "{\"curRow\":";

  const std::string out = dir.File("chapter-1.png");
  ChildResult r = RunChild(tool, {"--sheet", "1", "--out", out});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.err.find("Stage/7"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_FALSE(fs::exists(out));
}
