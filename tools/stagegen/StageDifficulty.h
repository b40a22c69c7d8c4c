#pragma once

// How hard one generated layout is, from its number: the board, how much of it is filled at the start
// and how many lines follow, the balls the player starts with and the hit counts that go with them,
// and the shares of the block families.
struct StageDifficulty {
  int width = 9;         // slots per line: 9, 15 or 21
  int lines = 8;         // lines the board shows at the start
  int filledLines = 3;   // of those, the top ones that hold bricks
  int addLines = 0;      // lines that enter later
  double density = 0.4;  // share of a brick line's slots holding a brick
  int ballCount = 3;
  double baseHit = 3;     // typical hit count of a brick
  double heavyShare = 0;  // bricks with twice the hits
  double triangleShare = 0;
  double bumperChance = 0;   // per line: a spinning bumper
  double addBallChance = 0;  // per line: an extra ball
  double coinChance = 0;     // per line: a coin
  bool boss = false;
  bool mirrored = false;  // bricks laid out symmetric left to right

  // Stage `number` (1..1000): every tenth is a boss stage on the 9-slot board; from stage 25 every
  // tenth (ending in 5) uses the 15-slot board, from stage 47 every twentieth (ending in 7) the
  // 21-slot one. Everything else grows with the stage, with an easier start to every chapter.
  static StageDifficulty ForStage(int number);
  // Hundred-ball layout `number` (1..30): one volley of 100 balls on a full 9-slot board.
  static StageDifficulty ForBallLayout(int number);
};
