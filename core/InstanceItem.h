#pragma once

// The three boosters kept in stock (indexes of the stored booster list), then the in-game extras.
enum class InstanceItem : int {
  DoubleBall = 0,
  AllBlockDamage = 1,
  Undo = 2,
  AdBall = 3,
  PlusBall = 4,
  AttackUp = 5,
  FireUp = 6,
  ProjUp = 7
};
