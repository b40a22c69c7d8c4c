#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/BlockShow.h"

// A stage file: the lines on the field at the start (myBlockDatas) and the lines that enter later
// (AddBlockDatas), curRow slots per line, with the ball count, the star scores (only the third is
// played) and, for a boss stage (MyGM 1), the boss's hit points. A default-built value is the empty
// description the game keeps when no file could be loaded.
struct MapDataList {
  int curCol = 0;
  int curRow = 0;
  int StageIdx = 0;
  int MyGM = 0;
  int BallCount = 0;
  int BossHPCount = 0;
  int BossType = 0;
  float BossSpeed = 0;
  std::array<int, 3> StartArr{0, 0, 0};
  std::vector<BlockShow> myBlockDatas;
  std::vector<BlockShow> AddBlockDatas;

  // The board widths the field has.
  static constexpr int boardWidths[3] = {9, 15, 21};

  // Reads a stage file and checks it (see Check). On any problem: nullopt, and `error` says where
  // ("myBlockDatas[12].type_: ...").
  static std::optional<MapDataList> FromJson(std::string_view text, std::string& error);
  // The file text: one line of JSON, keys in the format's order.
  std::string ToJson() const;

  // "" when the description is playable, else the first problem found: curRow is a board width, MyGM
  // 0 or 1, BallCount and the star scores in range, both lists whole lines of known kinds, colour
  // families and non-negative hit counts; multi-cell and sliding blocks whole (owner top-left with the
  // hit count, every other cell the same kind with 0, inside the board); at most one fixed or spinning
  // block per line; holes only at the start and as one entry/exit pair; bosses only in boss stages,
  // only at the start, and at least one in a boss stage; something to break (a brick, special block
  // or boss with hits) in one list or the other, or the stage could never be cleared.
  std::string Check() const;

  int LineCount(bool isAdd) const;
};
