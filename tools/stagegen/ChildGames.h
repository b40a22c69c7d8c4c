#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/stagegen/BotGame.h"

// What one game of the bot came to.
struct GameOutcome {
  bool cleared = false;
  int score = 0;
  int stars = 0;  // as the result panel showed them (a boss stage's from its bosses' damage)
};

// Plays bot games, each in a child process of the game started without a shell, several at once.
// Every child gets a fresh progress folder of its own in the scratch folder and writes its summary
// there; the folder is removed once the summary is read.
class ChildGames {
 public:
  struct Request {
    BotGame game;
    std::filesystem::path program;  // the game to start (a GameTree's)
  };

  ChildGames(std::filesystem::path scratch, int jobs, double secondsPerGame)
      : scratch_(std::move(scratch)), jobs_(jobs), secondsPerGame_(secondsPerGame) {}

  // Plays `games`, at most `jobs` at once, and puts their outcomes in `outcomes` in the same order.
  // Returns an empty string, or one line naming the game that went wrong and how: a child that could
  // not start, crashed, ran past its time, failed or printed no summary of its game. The games still
  // running then are stopped and `outcomes` is left empty.
  std::string Play(const std::vector<Request>& games, std::vector<GameOutcome>& outcomes) const;

 private:
  std::filesystem::path scratch_;
  int jobs_;
  double secondsPerGame_;
};
