#pragma once
#include <string>

namespace engine {

// The ALSA library prints its own error lines on standard error while SDL looks for a sound device;
// on a machine without a sound card that is nine lines before the game says it plays silently. This
// takes them in instead (through ALSA's error handler, found at run time, so nothing links ALSA) and
// keeps the last one, the reason it gave up, for the game's own line.
class AlsaMessages {
 public:
  // Takes ALSA's error lines from now on; nothing happens where the library is not installed.
  static void TakeIn();
  // The lines taken in so far, as one short text ("" when there were none): the last line and how
  // many there were.
  static std::string Summary();
};

}  // namespace engine
