#pragma once
#include <optional>
#include <utility>

// The kind of a stage cell and of a brick (its number is the stage file's), and what each kind is:
// ask these rather than comparing numbers.
enum class BlockTypes : int {
  Blank = 0,
  Normal = 1,
  Triangle1 = 2,
  Triangle2 = 3,
  Triangle3 = 4,
  Triangle4 = 5,
  Speaker = 6,
  Laser_Ver = 7,
  Laser_Hor = 8,
  Laser_XCro = 9,
  Laser_Cro = 10,
  Bounce = 11,
  AddBall = 12,
  Coin = 13,
  Hole_In = 14,
  Hole_Out = 15,
  BombNormal_Hor = 16,
  BombNormal_Ver = 17,
  BombNormal_XCro = 18,
  BombNormal_Cro = 19,
  BombNormal_Box = 20,
  Fixed = 21,
  TriBounce = 22,
  blockS = 23,
  blockM = 24,
  blockL = 25,
  blockRetangle1 = 26,
  blockRetangle2 = 27,
  slideBlock_1 = 28,
  slideBlock_2 = 29,
  slideBlock_3 = 30,
  slideBlock_4 = 31,
  bluemon = 32,
  pinkmon = 33,
  chocomon = 34,
  lemon = 35,
  orangemon = 36,
  chocoballmon = 37,
  eggmon = 38,
  popmon_P = 39,
  popmon_W = 40,
  popmon_Y = 41,
  cakemon = 42,
  cookiemon = 43,
  BombAll = 44
};

// Whether the kind lies from `first` to `last` in the enumeration's order.
constexpr bool IsKindBetween(BlockTypes kind, BlockTypes first, BlockTypes last) {
  return static_cast<int>(kind) >= static_cast<int>(first) && static_cast<int>(kind) <= static_cast<int>(last);
}

// The four triangles, one per corner.
constexpr bool IsTriangle(BlockTypes kind) { return IsKindBetween(kind, BlockTypes::Triangle1, BlockTypes::Triangle4); }
// Which corner a triangle fills, 0..3.
constexpr int TriangleIndex(BlockTypes kind) {
  return static_cast<int>(kind) - static_cast<int>(BlockTypes::Triangle1);
}
// The field items (lasers, bouncer, +1 ball, coin, the two holes): balls pass through them.
constexpr bool IsItem(BlockTypes kind) { return IsKindBetween(kind, BlockTypes::Laser_Ver, BlockTypes::Hole_Out); }
// The black and the white hole.
constexpr bool IsHole(BlockTypes kind) { return IsKindBetween(kind, BlockTypes::Hole_In, BlockTypes::Hole_Out); }
// The five bombs of one cell, which blast a line, a cross or a square (the dynamite is a block).
constexpr bool IsBomb(BlockTypes kind) {
  return IsKindBetween(kind, BlockTypes::BombNormal_Hor, BlockTypes::BombNormal_Box);
}
// The blocks that stand still over several cells under one number: the big blocks, the two
// rectangles and the dynamite.
constexpr bool IsMultiCell(BlockTypes kind) {
  return IsKindBetween(kind, BlockTypes::blockS, BlockTypes::blockRetangle2) || kind == BlockTypes::BombAll;
}
// The four sliding blocks, which move to and fro over their cells.
constexpr bool IsSliding(BlockTypes kind) {
  return IsKindBetween(kind, BlockTypes::slideBlock_1, BlockTypes::slideBlock_4);
}
// The twelve boss figures.
constexpr bool IsBoss(BlockTypes kind) { return IsKindBetween(kind, BlockTypes::bluemon, BlockTypes::cookiemon); }
// Which boss figure, 0..11.
constexpr int BossIndex(BlockTypes kind) { return static_cast<int>(kind) - static_cast<int>(BlockTypes::bluemon); }
// A kind that fills one cell of its own: every kind up to the bumper. The later ones (blocks,
// sliding blocks, bosses, the dynamite) cover several cells that one owner stands for.
constexpr bool IsOneCell(BlockTypes kind) { return IsKindBetween(kind, BlockTypes::Blank, BlockTypes::TriBounce); }

// Width and height in cells of a multi-cell, sliding or dynamite block; nullopt for other kinds.
inline std::optional<std::pair<int, int>> BlockSpan(BlockTypes kind) {
  switch (kind) {
    case BlockTypes::blockS:
    case BlockTypes::BombAll:
      return std::pair{2, 2};
    case BlockTypes::blockM:
      return std::pair{3, 3};
    case BlockTypes::blockL:
      return std::pair{4, 4};
    case BlockTypes::blockRetangle1:
    case BlockTypes::slideBlock_1:
      return std::pair{1, 2};
    case BlockTypes::blockRetangle2:
    case BlockTypes::slideBlock_3:
      return std::pair{2, 1};
    case BlockTypes::slideBlock_2:
      return std::pair{1, 3};
    case BlockTypes::slideBlock_4:
      return std::pair{3, 1};
    default:
      return std::nullopt;
  }
}

// The kind of the item in a field slot.
enum class ItemInfo : int {
  None = -1,
  Ball = 0,
  Width = 1,
  Height = 2,
  Cross = 3,
  Xcross = 4,
  PingPong = 5,
  Coin = 6,
  Balls = 7,
  Hole_In = 8,
  Hole_Out = 9,
  Money = 10
};
