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
  static constexpr int kEffects = 26;
  // Effects beyond the first 21: each of these has a sound of its own.
  static constexpr int kBrickHit = 9;  // a ball hits a brick, a row moves
  static constexpr int kCannonShot = 21;
  static constexpr int kBrickBreak = 22;
  static constexpr int kBossHit = 23;
  static constexpr int kBombBlock = 24;  // a bomb block goes off
  static constexpr int kSplashSting = 25;
  static constexpr int kTaps = 2;
  static constexpr int kMusicTracks = 3;

  // An effect heard in runs comes as a family of clips: several variants of the sound, each at every
  // pitch a semitone apart from lowestPitch to highestPitch, so that no two in a row need sound the
  // same and a run can rise. Every other effect is a family of one.
  struct Family {
    int variants = 1;
    int lowestPitch = 0;  // semitones from the sound as made
    int highestPitch = 0;
    int Pitches() const { return highestPitch - lowestPitch + 1; }
    int Clips() const { return variants * Pitches(); }
  };
  static Family FamilyOf(int index);

  // Registers every clip, each to be synthesised on its first play (a name already registered keeps
  // its first clip).
  static void Register(engine::AudioBackend& audio);
  // The name of clip `clip` of effect `index`: of a family, variant v at pitch p (in semitones) is
  // clip v * Pitches() + p - lowestPitch.
  static std::string EffectName(int index, int clip = 0);
  static std::string TapName(int index);
  static std::string MusicName(int index);
  // The length of one bar of music track `index`, where a change of track may fall.
  static double MusicBarSeconds(int index);
};
