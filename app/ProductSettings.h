#pragma once
#include <string>

// What names Brick Volley on a machine, handed to the platform layer, which knows no product: the
// window's title, the store's MAC key and the environment variable that overrides it, the per-user
// data folder, and where an installed game keeps its resources.
class ProductSettings {
 public:
  // The window's title.
  static constexpr const char* WindowTitle = "Brick Volley";
  static constexpr const char* StoreKeyVariable = "BRICKVOLLEY_STORE_KEY";
  // The key used when the variable is absent. It only keeps casual edits of the file from being
  // trusted; it is a setting like any other, so it is fine that it ships in the binary.
  static constexpr const char* DefaultStoreKey = "BrickVolley/prefs/record-integrity/v1";
  // The per-user data folder's name (~/.local/share/BrickVolley/), and that of the folder in it where
  // the first versions kept their progress (~/.local/share/BrickVolley/BrickVolley/).
  static constexpr const char* DataFolderApplication = "BrickVolley";
  static constexpr const char* EarlierDataFolderName = "BrickVolley";
  // The user's cache folder's name for the game (the painted art and the made sounds, kept to start faster).
  static constexpr const char* CacheFolderApplication = "brickvolley";
  // The store's file in the data folder.
  static constexpr const char* StoreFileName = "prefs.db";
  // The game's own game service (cloud saves, leaderboards, achievements) when no other is chosen.
  static constexpr const char* GameServicesFileName = "game-services.db";
  // The lock file in the data folder that one running game holds.
  static constexpr const char* LockFileName = "brickvolley.lock";
  // The window's size, place and fullscreen, kept in the data folder beside the store.
  static constexpr const char* WindowFileName = "window.json";
  // The installed resources, relative to the folder above the binary's.
  static constexpr const char* InstalledResources = "share/brickvolley/resources";

  // The environment variable that keeps start-up problems out of message boxes when it is "1" (for
  // scripts and tests that read standard error).
  static constexpr const char* NoMessageBoxVariable = "BRICKVOLLEY_NO_MESSAGE_BOX";
  // The environment variable that makes every run a developer's run when it is "1".
  static constexpr const char* DevelopmentVariable = "BRICKVOLLEY_DEV";

  // $BRICKVOLLEY_STORE_KEY when set and not empty, else DefaultStoreKey.
  static std::string StoreKey();
  // A developer's run: asked for on the command line (`asked`) or by $BRICKVOLLEY_DEV=1. Never by default.
  static bool Development(bool asked);
};
