#include "services/GameSounds.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipSynth.h"

using engine::ClipSynth;
using Signal = ClipSynth::Signal;
using Wave = ClipSynth::Wave;
using Instrument = ClipSynth::Instrument;

namespace {

double Hz(double midi) { return ClipSynth::MidiToHz(midi); }

// A tone that glides from f0 to f1 and dies away with time constant tau.
Signal Blip(Wave wave, double f0, double f1, double seconds, double tau, double lowPassHz = 0) {
  Signal s = ClipSynth::Tone(wave, f0, f1, seconds);
  if (lowPassHz > 0) ClipSynth::LowPass(s, lowPassHz);
  ClipSynth::Adsr(s, 0.003, 0.0, 1.0f, 0.0);
  ClipSynth::ExpDecay(s, tau);
  return s;
}

// A soft bell: a sine with two quiet overtones.
Signal Bell(double hz, double seconds, double tau) {
  Signal s = ClipSynth::Tone(Wave::Sine, hz, hz, seconds);
  ClipSynth::Mix(s, ClipSynth::Tone(Wave::Sine, hz * 2, hz * 2, seconds), 0, 0.3f);
  ClipSynth::Mix(s, ClipSynth::Tone(Wave::Sine, hz * 3.01, hz * 3.01, seconds), 0, 0.08f);
  ClipSynth::Adsr(s, 0.004, 0.0, 1.0f, 0.0);
  ClipSynth::ExpDecay(s, tau);
  return s;
}

// Notes (MIDI) one after another, `step` seconds apart, each a bell ringing `ring` seconds.
Signal Arpeggio(const std::vector<double>& midi, double step, double ring, double tau) {
  Signal s;
  for (size_t i = 0; i < midi.size(); ++i) ClipSynth::Mix(s, Bell(Hz(midi[i]), ring, tau), step * i);
  return s;
}

// Filtered noise that dies away: the body of whooshes and blasts.
Signal Noise(double seconds, double lowPassHz, double tau, uint32_t seed) {
  Signal s = ClipSynth::Tone(Wave::Noise, 0, 0, seconds, seed);
  ClipSynth::LowPass(s, lowPassHz);
  ClipSynth::LowPass(s, lowPassHz);
  ClipSynth::Adsr(s, 0.004, 0.0, 1.0f, 0.0);
  ClipSynth::ExpDecay(s, tau);
  return s;
}

Signal Leveled(Signal s, float peak) {
  ClipSynth::Normalise(s, peak);
  return s;
}

// A ball hits a brick: a bright knock with a click on top. It is the sound heard most, in bursts
// over the music, so it is short, and it carries its weight up high where the music leaves room.
Signal BrickHit() {
  Signal s = Blip(Wave::Triangle, 1250, 950, 0.075, 0.03);
  ClipSynth::Mix(s, Blip(Wave::Sine, 2500, 2200, 0.06, 0.018), 0, 0.6f);
  Signal click = ClipSynth::Tone(Wave::Noise, 0, 0, 0.015, 9);
  ClipSynth::HighPass(click, 3500);
  ClipSynth::Adsr(click, 0.0005, 0.0, 1.0f, 0.0);
  ClipSynth::ExpDecay(click, 0.003);
  ClipSynth::Mix(s, click, 0, 0.8f);
  return Leveled(std::move(s), 0.2f);
}

Signal Effect(int index) {
  switch (index) {
    case 0:  // the housing puzzle reward opens: a rising sparkle
      return Leveled(Arpeggio({84, 88, 91, 96, 100}, 0.06, 0.6, 0.18), 0.45f);
    case 1: {  // the balls are called back: a soft downward whoosh
      Signal s = Noise(0.35, 2200, 0.12, 11);
      ClipSynth::Mix(s, Blip(Wave::Sine, 900, 280, 0.3, 0.1), 0, 0.6f);
      return Leveled(std::move(s), 0.4f);
    }
    case 2:  // a ball item: a bright blip upwards
      return Leveled(Blip(Wave::Triangle, 660, 1320, 0.12, 0.05, 5000), 0.32f);
    case 3:  // the laser and ping-pong items: a short zap
      return Leveled(Blip(Wave::Square, 1600, 420, 0.16, 0.05, 3000), 0.26f);
    case 4:  // an item: two quick chimes
      return Leveled(Arpeggio({79, 86}, 0.05, 0.25, 0.07), 0.32f);
    case 5: {  // the failed result: a gentle falling line
      Signal s = Arpeggio({67, 63, 60}, 0.22, 0.9, 0.3);
      ClipSynth::Mix(s, Blip(Wave::Triangle, Hz(48), Hz(47), 1.2, 0.4, 600), 0.44, 0.7f);
      return Leveled(std::move(s), 0.5f);
    }
    case 6: {  // double balls, the gacha wheel: a rising ratchet
      Signal s;
      for (int i = 0; i < 6; ++i)
        ClipSynth::Mix(s, Blip(Wave::Triangle, 700 + 110 * i, 600 + 110 * i, 0.05, 0.012), 0.045 * i);
      return Leveled(std::move(s), 0.35f);
    }
    case 7: {  // a cleared result, a best score, a gacha prize: a little fanfare
      Signal s = Arpeggio({72, 76, 79, 84}, 0.1, 0.5, 0.16);
      for (double m : {72.0, 76.0, 79.0, 84.0}) ClipSynth::Mix(s, Bell(Hz(m), 1.2, 0.45), 0.42, 0.5f);
      return Leveled(std::move(s), 0.55f);
    }
    case 8: {  // coins: the classic two-step ring
      Signal s = Blip(Wave::Square, Hz(83), Hz(83), 0.07, 0.05, 4500);
      ClipSynth::Mix(s, Blip(Wave::Square, Hz(88), Hz(88), 0.4, 0.12, 4500), 0.07);
      return Leveled(std::move(s), 0.28f);
    }
    case 9:  // a brick or the boss is hit, a row moves
      return BrickHit();
    case 10: {  // the puzzle popup opens: a pop and a chime
      Signal s = Blip(Wave::Sine, 300, 900, 0.08, 0.03);
      ClipSynth::Mix(s, Bell(Hz(88), 0.4, 0.12), 0.05, 0.7f);
      return Leveled(std::move(s), 0.4f);
    }
    case 11:  // a speaker block: a round low boop
      return Leveled(Blip(Wave::Triangle, 330, 220, 0.18, 0.06, 1800), 0.3f);
    case 12: {  // the all-block bomb booster: a deep blast with a shimmer on top
      Signal s = Noise(0.9, 900, 0.25, 12);
      ClipSynth::Mix(s, Blip(Wave::Sine, 140, 38, 0.8, 0.25), 0, 0.9f);
      ClipSynth::Mix(s, Arpeggio({96, 100, 103}, 0.04, 0.5, 0.15), 0.12, 0.25f);
      return Leveled(std::move(s), 0.6f);
    }
    case 13:  // an item: a sparkle
      return Leveled(Arpeggio({91, 96}, 0.035, 0.2, 0.05), 0.28f);
    case 14: {  // the bricks turn grey: a falling hush
      Signal s = Noise(0.8, 1200, 0.3, 14);
      ClipSynth::Mix(s, Blip(Wave::Triangle, 440, 150, 0.8, 0.3, 900), 0, 0.6f);
      return Leveled(std::move(s), 0.42f);
    }
    case 15:  // the teleport: a quick upward warble
      return Leveled(Blip(Wave::Triangle, 380, 1500, 0.2, 0.08, 4000), 0.28f);
    case 16:  // combo level 0
      return Leveled(Arpeggio({72, 76, 79}, 0.05, 0.35, 0.12), 0.4f);
    case 17:  // combo level 1
      return Leveled(Arpeggio({74, 78, 81, 86}, 0.05, 0.4, 0.13), 0.42f);
    case 18:  // combo level 2
      return Leveled(Arpeggio({76, 80, 83, 88, 92}, 0.045, 0.45, 0.14), 0.45f);
    case 19: {  // the stage map's housing reward: a warm bell chord
      Signal s = Bell(Hz(79), 1.4, 0.45);
      ClipSynth::Mix(s, Bell(Hz(84), 1.4, 0.45), 0.08);
      ClipSynth::Mix(s, Bell(Hz(88), 1.4, 0.45), 0.16);
      return Leveled(std::move(s), 0.45f);
    }
    default: {  // 20, an explosion: a thump and a rumble
      Signal s = Noise(0.7, 1500, 0.16, 20);
      ClipSynth::Mix(s, Blip(Wave::Sine, 180, 40, 0.5, 0.14), 0, 1.0f);
      return Leveled(std::move(s), 0.55f);
    }
  }
}

Signal Tap(int index) {
  if (index == 0) return Leveled(Blip(Wave::Sine, 1250, 900, 0.05, 0.014), 0.3f);
  Signal s = Blip(Wave::Triangle, Hz(79), Hz(79), 0.09, 0.04, 5000);  // a game starts: up a fifth
  ClipSynth::Mix(s, Blip(Wave::Triangle, Hz(86), Hz(86), 0.25, 0.08, 5000), 0.07);
  return Leveled(std::move(s), 0.35f);
}

// Chords as MIDI roots with their triad; each lasts one bar of four beats.
struct Chord {
  double root;
  bool minor;
};

void AddChordBar(std::vector<ClipSynth::Note>& notes, const Chord& c, double bar, float padVelocity) {
  double third = c.minor ? 3 : 4;
  for (double step : {0.0, third, 7.0})
    notes.push_back({Instrument::Pad, Hz(c.root + step), bar * 4, 3.6, padVelocity});
}

// Phone and laptop speakers play little below this; the music leaves it out and keeps its weight above.
constexpr double kMusicHighPassHz = 80;
// Each loop has two sections of eight bars, a verse and a second part on other chords.
constexpr int kSections = 2;
constexpr double kLoopBeats = kSections * 8 * 4;
// The pads a little wide, and the whole in a small room.
constexpr ClipSynth::Space kMusicSpace{0.5f, 0.15f};

engine::AudioClip Music(int index) {
  std::vector<ClipSynth::Note> notes;
  if (index == 0) {
    // The lobby: an easy-going C major loop, warm pad, plucked arpeggios, a soft bass.
    // A C major verse, then a second section that leans on F and E minor before turning home.
    const Chord verse[] = {{60, false}, {57, true}, {53, false}, {55, false}};
    const Chord bridge[] = {{53, false}, {52, true}, {57, true}, {55, false}};
    for (int rep = 0; rep < kSections * 2; ++rep) {
      const Chord* chords = rep < 2 ? verse : bridge;
      for (int b = 0; b < 4; ++b) {
        const Chord& c = chords[b];
        double bar = rep * 4 + b;
        AddChordBar(notes, c, bar, 0.35f);
        notes.push_back({Instrument::Bass, Hz(c.root - 12), bar * 4, 1.8, 0.55f});
        notes.push_back({Instrument::Bass, Hz(c.root - 12), bar * 4 + 2.5, 1.2, 0.45f});
        double third = c.minor ? 3 : 4;
        const double pattern[] = {0, 7, 12, third + 12, 7, 12, 19, 12};
        for (int i = 0; i < 8; ++i)
          notes.push_back({Instrument::Pluck, Hz(c.root + 12 + pattern[i]), bar * 4 + i * 0.5, 0.4, 0.28f});
      }
    }
    return ClipSynth::Loop(GameSounds::MusicName(0), notes, 96, kLoopBeats, kMusicHighPassHz, kMusicSpace);
  }
  if (index == 1) {
    // Play: a bright, bouncy loop in A minor / C major with light drums.
    const Chord verse[] = {{57, true}, {53, false}, {60, false}, {55, false}};
    const Chord bridge[] = {{53, false}, {55, false}, {52, true}, {57, true}};
    for (int rep = 0; rep < kSections * 2; ++rep) {
      const Chord* chords = rep < 2 ? verse : bridge;
      for (int b = 0; b < 4; ++b) {
        const Chord& c = chords[b];
        double bar = rep * 4 + b;
        AddChordBar(notes, c, bar, 0.25f);
        for (int q = 0; q < 4; ++q) {
          notes.push_back({Instrument::Bass, Hz(c.root - 12 + (q == 3 ? 7 : 0)), bar * 4 + q, 0.7, 0.5f});
          notes.push_back({Instrument::Hat, 0, bar * 4 + q + 0.5, 0.1, 0.18f});
        }
        notes.push_back({Instrument::Kick, 0, bar * 4, 0.1, 0.5f});
        notes.push_back({Instrument::Kick, 0, bar * 4 + 2, 0.1, 0.45f});
        notes.push_back({Instrument::Snare, 0, bar * 4 + 1, 0.1, 0.25f});
        notes.push_back({Instrument::Snare, 0, bar * 4 + 3, 0.1, 0.25f});
        double third = c.minor ? 3 : 4;
        const double melody[] = {12, 7 + 12, third + 12, 7, 12, third + 12, 7 + 12, 12 + 12};
        for (int i = 0; i < 8; ++i) {
          if (rep % 2 == 1 || i % 2 == 0)
            notes.push_back({Instrument::Pluck, Hz(c.root + melody[i]), bar * 4 + i * 0.5, 0.35, 0.26f});
        }
      }
    }
    return ClipSynth::Loop(GameSounds::MusicName(1), notes, 112, kLoopBeats, kMusicHighPassHz, kMusicSpace);
  }
  // The boss: a driving D minor loop, steady kick, eighth-note bass, a tense lead.
  const Chord verse[] = {{62, true}, {58, false}, {60, false}, {57, false}};
  const Chord bridge[] = {{55, true}, {58, false}, {57, false}, {57, false}};
  for (int rep = 0; rep < kSections * 2; ++rep) {
    const Chord* chords = rep < 2 ? verse : bridge;
    for (int b = 0; b < 4; ++b) {
      const Chord& c = chords[b];
      double bar = rep * 4 + b;
      AddChordBar(notes, c, bar, 0.22f);
      for (int e = 0; e < 8; ++e) {
        notes.push_back({Instrument::Bass, Hz(c.root - 12 + (e % 4 == 3 ? 12 : 0)), bar * 4 + e * 0.5, 0.4, 0.5f});
        notes.push_back({Instrument::Hat, 0, bar * 4 + e * 0.5 + 0.25, 0.1, 0.14f});
      }
      for (int q = 0; q < 4; ++q) notes.push_back({Instrument::Kick, 0, bar * 4 + q, 0.1, 0.5f});
      notes.push_back({Instrument::Snare, 0, bar * 4 + 1, 0.1, 0.3f});
      notes.push_back({Instrument::Snare, 0, bar * 4 + 3, 0.1, 0.3f});
      double third = c.minor ? 3 : 4;
      const double lead[] = {12, 12 + third, 19, 12 + third};
      for (int i = 0; i < 4; ++i) notes.push_back({Instrument::Pluck, Hz(c.root + lead[i]), bar * 4 + i, 0.8, 0.24f});
    }
  }
  return ClipSynth::Loop(GameSounds::MusicName(2), notes, 138, kLoopBeats, kMusicHighPassHz, kMusicSpace);
}

}  // namespace

std::string GameSounds::EffectName(int index) { return "fx_" + std::to_string(index); }
std::string GameSounds::TapName(int index) { return "tap_" + std::to_string(index); }
std::string GameSounds::MusicName(int index) { return "bgm_" + std::to_string(index); }

void GameSounds::Register(engine::AudioBackend& audio) {
  using Kind = engine::AudioBackend::ClipKind;
  for (int i = 0; i < kEffects; ++i)
    audio.AddClipMaker(
        EffectName(i), [i] { return ClipSynth::ToClip("", Effect(i)); }, Kind::Effect);
  for (int i = 0; i < kTaps; ++i)
    audio.AddClipMaker(
        TapName(i), [i] { return ClipSynth::ToClip("", Tap(i)); }, Kind::Effect);
  for (int i = 0; i < kMusicTracks; ++i) {
    audio.AddClipMaker(
        MusicName(i),
        [i] {
          engine::AudioClip clip = Music(i);
          // Music sits under the effects.
          for (float& sample : clip.samples) sample *= 0.45f;
          return clip;
        },
        Kind::Music);
  }
}
