#pragma once

// One slot of a stage file line: what stands there (a BlockTypes value), its colour family
// (a BlockColorType value, -1 none) and its hit count, or a boss's hit points. mIdx and uType are
// carried by the format but not played.
struct BlockShow {
  int mIdx = 0;
  int type_ = 0;
  int colorType = 0;
  int health = 0;
  int uType = 0;

  bool operator==(const BlockShow&) const = default;
};
