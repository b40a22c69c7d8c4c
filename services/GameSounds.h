#pragma once
#include <string>

namespace engine {
class AudioBackend;
}

// Every sound of the game, registered on the audio backend under the names below: the effects by
// index, the two button taps and the three music loops (lobby, in-game, boss). Each is synthesised
// when it is first played, so a start-up pays only for what it plays and a silent run for nothing.
// Levels are set so that a fast-forwarded volley with many balls stays pleasant: the sounds that
// come in bursts are short and quiet, the rare ones (results, bombs) carry more weight.
class GameSounds {
 public:
  static constexpr int kEffects = 21;
  static constexpr int kTaps = 2;
  static constexpr int kMusicTracks = 3;

  // Registers every clip, each to be synthesised on its first play (a name already registered keeps
  // its first clip).
  static void Register(engine::AudioBackend& audio);
  static std::string EffectName(int index);
  static std::string TapName(int index);
  static std::string MusicName(int index);
};
