#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "core/BlockTypes.h"
#include "core/GameMode.h"
#include "data/MapDataList.h"

// A stage file drawn as text, one string per line of the field, slots separated by spaces: "." an
// empty slot, a number a brick with that many hits, and the items by letter: H horizontal laser,
// V vertical, C cross, X diagonal, B bouncer, + extra ball, $ coin, I hole in, O hole out. A number
// after a letter is a special block with that many hits: s speaker, and the bombs h row, v column,
// c cross, x diagonals, q 3x3 square, D the dynamite (its top-left cell; d its other cells), and the
// blocks of several cells S 2x2, M 3x3, L 4x4, R 1 wide 2 high, W 2 wide 1 high, the sliding blocks
// T 1x2, U 1x3, Y 2x1, Z 3x1 (width x height; the letter alone: one of the block's other cells); F and
// a number the fixed block, P alone the spinning bumper.
// K and J with a number are the boss figures bluemon and pinkmon with that many hit points (their
// top-left cell); a boss makes the layout a boss stage.
inline MapDataList StageLayout(const std::vector<std::string>& start, const std::vector<std::string>& extra = {},
                               int balls = 5) {
  auto cell = [](const std::string& t) {
    BlockShow b;
    b.colorType = -1;
    const std::string items = "VHXCB+$IO";  // BlockTypes 7..15
    if (t == ".") return b;
    const std::string blocks = "SMLRWTUYZ";  // BlockTypes 23..31
    if (auto k = blocks.find(t[0]); k != std::string::npos) {
      b.type_ = static_cast<int>(BlockTypes::blockS) + static_cast<int>(k);
      b.health = t.size() > 1 ? std::stoi(t.substr(1)) : 0;
      return b;
    }
    if ((t[0] == 'K' || t[0] == 'J') && t.size() > 1) {
      b.type_ = static_cast<int>(t[0] == 'K' ? BlockTypes::bluemon : BlockTypes::pinkmon);
      b.health = std::stoi(t.substr(1));
      return b;
    }
    if (t == "d") {
      b.type_ = static_cast<int>(BlockTypes::BombAll);
      return b;
    }
    if (t == "P") {
      b.type_ = static_cast<int>(BlockTypes::TriBounce);
      b.colorType = 0;
      return b;
    }
    const std::string specials = "shvxcqDF";
    const std::vector<BlockTypes> specialKinds{
        BlockTypes::Speaker,        BlockTypes::BombNormal_Hor, BlockTypes::BombNormal_Ver, BlockTypes::BombNormal_XCro,
        BlockTypes::BombNormal_Cro, BlockTypes::BombNormal_Box, BlockTypes::BombAll,        BlockTypes::Fixed};
    if (auto k = specials.find(t[0]); t.size() > 1 && k != std::string::npos) {
      b.type_ = static_cast<int>(specialKinds[k]);
      b.health = std::stoi(t.substr(1));
      b.colorType = 0;
      return b;
    }
    if (auto k = items.find(t); k != std::string::npos) {
      b.type_ = static_cast<int>(BlockTypes::Laser_Ver) + static_cast<int>(k);
      return b;
    }
    b.type_ = static_cast<int>(BlockTypes::Normal);
    b.health = std::stoi(t);
    b.colorType = b.health % 6;
    return b;
  };
  MapDataList map;
  map.StageIdx = 1;
  map.BallCount = balls;
  map.StartArr = {10, 20, 30};
  auto lines = [&](const std::vector<std::string>& rows, std::vector<BlockShow>& out) {
    for (const std::string& row : rows) {
      std::istringstream in(row);
      int slots = 0;
      for (std::string t; in >> t; ++slots) out.push_back(cell(t));
      map.curRow = slots;
    }
  };
  lines(start, map.myBlockDatas);
  lines(extra, map.AddBlockDatas);
  for (const BlockShow& b : map.myBlockDatas) {
    if (IsBoss(static_cast<BlockTypes>(b.type_))) {
      map.MyGM = static_cast<int>(GameMode::STAGEBOSS);
      map.BossHPCount = b.health;
    }
  }
  map.curCol = static_cast<int>(start.size());
  return map;
}
