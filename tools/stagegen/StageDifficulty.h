#pragma once

// How hard one generated layout is, from its number: the board, how much of it is filled at the start
// and how many lines follow, the balls the player starts with and the hit counts that go with them,
// and which block families it uses and how often.
struct StageDifficulty {
  // The stages whose tutorial page introduces a family: it is placed there for sure, never before,
  // and in a good share of the stages after.
  static constexpr int firstExtraBall = 3;
  static constexpr int firstTriangle = 4;
  static constexpr int firstBumper = 12;  // the spinning bumper and the bouncer item
  static constexpr int firstLaser = 18;
  static constexpr int firstBomb = 22;
  static constexpr int firstHole = 42;
  static constexpr int firstSteel = 46;  // the fixed block and the speaker
  static constexpr int firstBlock = 54;  // blocks of several cells, sliding blocks and the dynamite

  int number = 1;
  int chapter = 1;
  int width = 9;        // slots per line: 9, 15 or 21
  int lines = 8;        // lines the board shows at the start
  int filledLines = 3;  // of those, the top ones that hold shapes
  int addLines = 0;     // lines that enter later
  double climb = 0;     // 0 at a chapter's easy start, 1 at its peak before the last boss
  int ballCount = 3;
  double baseHit = 3;     // typical hit count of a brick
  double heavyShare = 0;  // bricks with twice the hits
  double gapChance = 0;   // an empty line between two shapes: a turn to breathe
  double triangleShare = 0;
  double addBallChance = 0;  // per line: an extra ball
  double coinChance = 0;     // per line: a coin
  // Per stage: each family placed or not.
  double bumperChance = 0;  // the spinning bumper and the bouncer item
  double laserChance = 0;
  double bombChance = 0;
  double holeChance = 0;
  double steelChance = 0;  // the fixed block
  double speakerChance = 0;
  double blockChance = 0;  // blocks of several cells
  double sliderChance = 0;
  double dynamiteChance = 0;
  bool boss = false;
  bool ballLayout = false;

  // Stage `number` (1..1000): every tenth is a boss stage on the 9-slot board; from stage 25 every
  // tenth (ending in 5) uses the 15-slot board, from stage 47 every twentieth (ending in 7) the
  // 21-slot one. The hits grow with the balls across the game, and inside every chapter they climb
  // from an easy start to a peak before each boss.
  static StageDifficulty ForStage(int number);
  // Hundred-ball layout `number` (1..30): one volley of 100 balls on a full 9-slot board.
  static StageDifficulty ForBallLayout(int number);
};
