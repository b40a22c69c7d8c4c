#pragma once
#include <cstdint>
#include <filesystem>

// Renders the game's sound offline, through its own synthesis and a mixdown of its voices, to WAV
// files a person can listen to and a test can measure. Every file is 16-bit at 44100 Hz.
class SoundRender {
 public:
  static constexpr double kFrame = 1.0 / 60;

  // The files go into `outDir`, which is created when missing.
  explicit SoundRender(std::filesystem::path outDir);

  // clips/<name>.wav: every clip of the game alone, as synthesised.
  void WriteClips() const;
  // mix.wav and music.wav: `seconds` of the bot playing classic games from the lobby on, the whole
  // mix and the music voice alone.
  void WriteBotMix(double seconds, uint64_t seed) const;
  // changes.wav: the music voice through its changes: it starts, the same track is asked for
  // again, the track changes twice, the music is switched off and on, and it changes once more.
  void WriteMusicChanges() const;

 private:
  std::filesystem::path out;
};
