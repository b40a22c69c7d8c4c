#pragma once

// What is played: the game's mode, the scene it is played in, and a boss stage's kind (carried by
// its stage file). Their numbers are stored and written in stage files.

enum class GameMode : int { STAGE = 0, STAGEBOSS = 1, BALL100 = 2, CLASSIC = 3, SHOOTING = 4 };

enum class SceneType : int { Preload = 0, Lobby = 1, Ingame = 2 };

enum class StageBossType : int { normal = 0, twin = 1, speed = 2 };
