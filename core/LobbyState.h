#pragma once

// The lobby's main view, one of the five pages side by side.
enum class LobbyState : int { Shop = 0, Character = 1, Lobby = 2, Housing = 3, Mode = 4 };
