#pragma once
#include "engine/video/Image.h"

// A chapter's twenty stages on one picture, for a person to look over: each stage's field as a player
// sees it when the stage starts (bricks, special blocks, bosses and the HUD with the stage number),
// drawn by the game's own renderer off-screen and shrunk to a thumbnail, five to a row in stage order.
class ContactSheet {
 public:
  static constexpr int kChapters = 50;
  static constexpr int kStagesPerChapter = 20;
  static constexpr int kColumns = 5;
  static constexpr int kRows = kStagesPerChapter / kColumns;
  static constexpr int kThumbWidth = 288;  // 0.4 of the 720x1280 screen
  static constexpr int kThumbHeight = 512;
  static constexpr int kGap = 8;
  static constexpr int kWidth = kColumns * kThumbWidth + (kColumns + 1) * kGap;
  static constexpr int kHeight = kRows * kThumbHeight + (kRows + 1) * kGap;

  // The sheet of `chapter` (stages 20 * chapter - 19 to 20 * chapter) from the game's resources.
  // Throws std::runtime_error with a one-line reason when the chapter is not one of the game's or a
  // stage file cannot be loaded.
  static engine::Image Render(int chapter);
};
