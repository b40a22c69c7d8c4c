#pragma once
#include <optional>
#include <string>
#include <string_view>

// One ball the gacha machine hands out: "bIdx,bGrade,bName,bSkill,bEffectIdx,bTag".
struct BallData {
  int bIdx = 0;
  int bGrade = 0;
  // Sprite name of the ball.
  std::string bName;
  int bSkill = 0;
  int bEffectIdx = 0;
  // Display name, up to the end of the line.
  std::string bTag;

  // The integer fields must be decimal numbers; a line that breaks that or has too few fields gives
  // nullopt and `error` naming the field. No field reads as 0, so `note` stays empty.
  static std::optional<BallData> FromLine(std::string_view line, std::string& error, std::string& note);
};
