#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// One game the calibration plays: a stage file, the bot that aims and which of its tries it is. The
// seed of every game is fixed by those three, so a calibration run and any replay of it play the very
// same games:
//
//   seed = 10,000,000 x bot (1 skilled, 2 random) + 100 x file + try
//
// where file is the stage number (1..1000) or 1000 + the hundred-ball layout's number (1001..1030),
// and try counts from 0. Stage 17's third skilled try plays with seed 10,001,702.
struct BotGame {
  enum class Bot { skilled = 1, random = 2 };
  static constexpr int maxTries = 100;

  std::string file;  // "Stage/17" or "Ball/3"
  Bot bot = Bot::skilled;
  int attempt = 0;  // 0 for the first try

  uint64_t Seed() const;
  // The game's command line after the program: headless, the bot's one whole game from a fresh
  // progress folder `dataDir`, without boosters or the continue.
  std::vector<std::string> Arguments(const std::filesystem::path& dataDir) const;
  // "Stage/17 (skilled bot, seed 10001702)"
  std::string Name() const;

  static const char* BotName(Bot bot) { return bot == Bot::skilled ? "skilled" : "random"; }
  // 17 for "Stage/17", 1003 for "Ball/3".
  static int FileIndex(const std::string& file);
  static bool IsBallLayout(const std::string& file) { return file.rfind("Ball/", 0) == 0; }
};
