#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/GameMode.h"

// Renders the game's sound offline, through its own synthesis and a mixdown of its voices, to WAV
// files a person can listen to and a test can measure. Every file is 16-bit at 44100 Hz.
class SoundRender {
 public:
  static constexpr double kFrame = 1.0 / 60;

  // The files go into `outDir`, which is created when missing.
  explicit SoundRender(std::filesystem::path outDir);

  // clips/<name>.wav: every clip of the game alone, as synthesised.
  void WriteClips() const;
  // FOLDER/mix.wav and FOLDER/music.wav: `seconds` of the bot playing games of the mode from the
  // lobby on, the whole mix and the music voices alone; FOLDER/starts.csv every start of a clip (the
  // frame of its first sample, the voice, the clip's name) and FOLDER/games.json the bot's summary.
  void WriteBotMix(double seconds, uint64_t seed, GameMode mode, const std::string& folder) const;
  // changes.wav: the music voice through its changes: it starts, the same track is asked for
  // again, the track changes twice, the music is switched off and on, and it changes once more.
  void WriteMusicChanges() const;

 private:
  std::filesystem::path out;
};
