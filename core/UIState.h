#pragma once

// The in-game UI state: panel states are pushed on the in-game controller's stack; the others tag
// buttons, labels and sprites.
enum class UIState : int {
  None = 0,
  Back = 1,
  Coin = 2,
  Exit = 3,
  ResultSuc = 4,
  Pause = 5,
  InGame = 6,
  BestScore = 7,
  Plane = 8,
  Tutorial = 9,
  DownBall = 10,
  ResultFailed = 11,
  ReStartGame = 12,
  SoundMute = 13,
  Tutorial2 = 14,
  EffectSoundMute = 15,
  ShootingTuto = 16,
  ShootingEdit = 17
};
