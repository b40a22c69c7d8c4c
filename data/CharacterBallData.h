#pragma once
#include <optional>
#include <string>
#include <string_view>

// One slot of the character-ball catalog: "idx,price,housingLock,spriteName".
struct CharacterBallData {
  int idx = 0;
  int price = 0;
  // Non-zero: not sold in the shop but earned by completing a housing set.
  int housingLock = 0;
  // The ball's sprite, exactly as written up to the end of the line.
  std::string spriteName;

  // Integer fields that do not parse give 0 (each noted in `note`); a line with too few fields gives nullopt and
  // `error`.
  static std::optional<CharacterBallData> FromLine(std::string_view line, std::string& error, std::string& note);
};
