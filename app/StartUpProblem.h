#pragma once
#include <string>

// A problem that stops the game before it plays, told to the player: on standard error, and, for a
// game started in a window (from the desktop's menu, with no terminal to read), in a message box too.
class StartUpProblem {
 public:
  // Writes "brickvolley: <message>" to standard error and, when `window` and a display is there,
  // shows the message in a box and waits for the player to close it (unless
  // $BRICKVOLLEY_NO_MESSAGE_BOX is "1", for scripts that read standard error).
  static void Tell(const std::string& message, bool window);
};
