#include "services/GameSounds.h"

#include <algorithm>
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

// How far one semitone moves a pitch.
double Semitones(double steps) { return std::exp2(steps / 12.0); }

// A short band of noise around hz: the tick at the front of a knock, kept out of the top octaves so
// that a run of hits does not hiss.
Signal Tick(double hz, double seconds, double tau, uint32_t seed) {
  Signal s = ClipSynth::Tone(Wave::Noise, 0, 0, seconds, seed);
  ClipSynth::HighPass(s, hz * 0.7);
  ClipSynth::LowPass(s, hz * 1.4);
  ClipSynth::LowPass(s, hz * 1.4);
  ClipSynth::Adsr(s, 0.0008, 0.0, 1.0f, 0.0);
  ClipSynth::ExpDecay(s, tau);
  return s;
}

// A ball hits a brick: a wooden knock. It is the sound heard most, in bursts over the music, so each
// of its variants has its own body and overtone, and `pitch` (a ratio) moves the whole of it.
Signal BrickHit(int variant, double pitch) {
  struct Knock {
    double hz, overtone, tau;
  };
  constexpr Knock knocks[] = {{1046, 2.76, 0.028}, {932, 2.41, 0.032}, {1175, 2.92, 0.024}, {988, 2.2, 0.03}};
  const Knock& k = knocks[variant % 4];
  const double hz = k.hz * pitch;
  Signal s = Blip(Wave::Triangle, hz * 1.12, hz, 0.08, k.tau);
  // The overtone softens as it climbs, so that the highest hits of a run ring, not tick.
  const double overtone = hz * k.overtone;
  ClipSynth::Mix(s, Blip(Wave::Sine, overtone, overtone * 0.97, 0.05, k.tau * 0.5), 0,
                 static_cast<float>(0.35 * std::min(1.0, 2800.0 / overtone)));
  ClipSynth::Mix(s, Tick(1900 * pitch, 0.012, 0.0025, 9 + static_cast<uint32_t>(variant)), 0, 0.3f);
  return Leveled(std::move(s), 0.38f);
}

// A brick breaks: the knock with a glassy crack and a falling sparkle in the band the music leaves free.
Signal BrickBreak(int variant, double pitch) {
  Signal s = BrickHit(variant, pitch * 0.89);
  ClipSynth::Mix(s, Tick(2800 * pitch, 0.06, 0.012, 31 + static_cast<uint32_t>(variant)), 0.004, 0.14f);
  const double top = Hz(84 + 2 * variant) * pitch;
  ClipSynth::Mix(s, Blip(Wave::Sine, top, top * 0.84, 0.16, 0.045), 0.01, 0.08f);
  ClipSynth::Mix(s, Blip(Wave::Sine, top * 1.5, top * 1.3, 0.12, 0.03), 0.02, 0.04f);
  return Leveled(std::move(s), 0.45f);
}

// The cannon fires: a soft, low puff that does not tire over a steady stream of shots.
Signal CannonShot(int variant, double pitch) {
  const double hz = (520 + 45 * variant) * pitch;
  Signal s = Blip(Wave::Sine, hz, hz * 0.45, 0.07, 0.02);
  ClipSynth::Mix(s, Noise(0.04, 2200 * pitch, 0.008, 40 + static_cast<uint32_t>(variant)), 0, 0.5f);
  return Leveled(std::move(s), 0.2f);
}

// A boss is hit: a heavy rubbery bonk, lower and longer than a brick's knock.
Signal BossHit(int variant, double pitch) {
  const double hz = (330 + 40 * variant) * pitch;
  Signal s = Blip(Wave::Triangle, hz * 1.5, hz, 0.22, 0.07, 2500);
  ClipSynth::Mix(s, Blip(Wave::Sine, hz * 2.02, hz * 1.9, 0.12, 0.04), 0, 0.4f);
  ClipSynth::Mix(s, Tick(2200 * pitch, 0.015, 0.004, 50 + static_cast<uint32_t>(variant)), 0, 0.6f);
  return Leveled(std::move(s), 0.45f);
}

// A ringing bell made wide: the pieces of a reward, bright on top and spread across the stereo image.
engine::AudioClip Reward(Signal s, float peak, float width = 0.6f) {
  Signal air = s;  // a lift of what lies over 2 kHz
  ClipSynth::HighPass(air, 2000);
  ClipSynth::HighPass(air, 2000);
  ClipSynth::Mix(s, air, 0, 0.8f);
  ClipSynth::LowPass(s, 8000);  // bright, not sharp: no step of it ticks over the hits
  ClipSynth::Normalise(s, peak);
  engine::AudioClip wide = ClipSynth::Widen("", s, width);
  ClipSynth::Normalise(wide.samples, peak);
  return wide;
}

// A bright bell for rewards: a sine with a sparkle of high overtones, those that stay under 7 kHz
// (higher ones only hiss and tick).
Signal Glint(double hz, double seconds, double tau) {
  Signal s = Bell(hz, seconds, tau);
  constexpr double kTopHz = 7000;
  if (hz * 4.0 < kTopHz) ClipSynth::Mix(s, Blip(Wave::Sine, hz * 4.0, hz * 4.0, seconds * 0.5, tau * 0.35), 0, 0.18f);
  if (hz * 5.04 < kTopHz) ClipSynth::Mix(s, Blip(Wave::Sine, hz * 5.04, hz * 5.04, seconds * 0.4, tau * 0.25), 0, 0.1f);
  return s;
}

Signal GlintArpeggio(const std::vector<double>& midi, double step, double ring, double tau) {
  Signal s;
  for (size_t i = 0; i < midi.size(); ++i) ClipSynth::Mix(s, Glint(Hz(midi[i]), ring, tau), step * i);
  return s;
}

engine::AudioClip Mono(Signal s) { return ClipSynth::ToClip("", std::move(s)); }

// The clip of effect `index`; for the sounds that come in families, its variant at `pitch` (a ratio).
engine::AudioClip Effect(int index, int variant, double pitch) {
  switch (index) {
    case 0:  // the housing puzzle reward opens: a rising sparkle
      return Reward(GlintArpeggio({84, 88, 91, 96, 100}, 0.06, 0.6, 0.18), 0.45f);
    case 1: {  // the balls are called back: a soft downward whoosh
      Signal s = Noise(0.35, 2200, 0.12, 11);
      ClipSynth::Mix(s, Blip(Wave::Sine, 900, 280, 0.3, 0.1), 0, 0.6f);
      return Mono(Leveled(std::move(s), 0.4f));
    }
    case 2:  // a laser item: a bright blip upwards
      return Mono(Leveled(Blip(Wave::Triangle, 660, 1320, 0.12, 0.05, 5000), 0.38f));
    case 3: {  // the ping-pong item: a short zap
      Signal s = Blip(Wave::Square, 1600, 420, 0.16, 0.05, 3000);
      ClipSynth::LowPass(s, 3000);
      return Mono(Leveled(std::move(s), 0.34f));
    }
    case 4:  // a coin item: two quick bright chimes
      return Reward(GlintArpeggio({88, 95}, 0.05, 0.25, 0.07), 0.4f);
    case 5: {  // the failed result: a gentle falling line
      Signal s = Arpeggio({67, 63, 60}, 0.22, 0.9, 0.3);
      ClipSynth::Mix(s, Blip(Wave::Triangle, Hz(48), Hz(47), 1.2, 0.4, 600), 0.44, 0.7f);
      return Mono(Leveled(std::move(s), 0.5f));
    }
    case 6: {  // double balls, the gacha wheel: a rising ratchet
      Signal s;
      for (int i = 0; i < 6; ++i)
        ClipSynth::Mix(s, Blip(Wave::Triangle, 700 + 110 * i, 600 + 110 * i, 0.05, 0.012), 0.045 * i);
      return Mono(Leveled(std::move(s), 0.35f));
    }
    case 7: {  // a cleared result, a best score, a gacha prize: a little fanfare
      Signal s = GlintArpeggio({84, 88, 91, 96}, 0.1, 0.5, 0.16);
      for (double m : {84.0, 88.0, 91.0, 96.0}) ClipSynth::Mix(s, Glint(Hz(m), 1.2, 0.45), 0.42, 0.45f);
      return Reward(std::move(s), 0.55f, 0.7f);
    }
    case 8: {  // coins: the classic two-step ring, with a glint on top
      Signal s = Blip(Wave::Square, Hz(83), Hz(83), 0.07, 0.05, 5000);
      ClipSynth::Mix(s, Blip(Wave::Square, Hz(88), Hz(88), 0.4, 0.12, 5000), 0.07);
      ClipSynth::LowPass(s, 6000);
      ClipSynth::Mix(s, Glint(Hz(100), 0.3, 0.08), 0.07, 0.4f);
      return Reward(std::move(s), 0.3f);
    }
    case 9:  // a brick is hit, a row moves
      return Mono(BrickHit(variant, pitch));
    case 10: {  // the puzzle popup opens: a pop and a chime
      Signal s = Blip(Wave::Sine, 300, 900, 0.08, 0.03);
      ClipSynth::Mix(s, Bell(Hz(88), 0.4, 0.12), 0.05, 0.7f);
      return Mono(Leveled(std::move(s), 0.4f));
    }
    case 11:  // a speaker block: a round low boop
      return Mono(Leveled(Blip(Wave::Triangle, 330, 220, 0.18, 0.06, 1800), 0.3f));
    case 12: {  // the all-block bomb booster: a deep blast with a shimmer on top
      Signal s = Noise(0.9, 900, 0.25, 12);
      ClipSynth::Mix(s, Blip(Wave::Sine, 140, 38, 0.8, 0.25), 0, 0.9f);
      ClipSynth::Mix(s, Arpeggio({96, 100, 103}, 0.04, 0.5, 0.15), 0.12, 0.25f);
      return Mono(Leveled(std::move(s), 0.6f));
    }
    case 13:  // a ball item, one more ball: a quick bright sparkle upwards
      return Reward(GlintArpeggio({84, 91, 96}, 0.035, 0.22, 0.05), 0.3f);
    case 14: {  // the bricks turn grey: a falling hush
      Signal s = Noise(0.8, 1200, 0.3, 14);
      ClipSynth::Mix(s, Blip(Wave::Triangle, 440, 150, 0.8, 0.3, 900), 0, 0.6f);
      return Mono(Leveled(std::move(s), 0.42f));
    }
    case 15:  // the teleport: a quick upward warble
      return Mono(Leveled(Blip(Wave::Triangle, 380, 1500, 0.2, 0.08, 4000), 0.28f));
    case 16:  // combo level 0
      return Reward(GlintArpeggio({84, 88, 91}, 0.05, 0.35, 0.12), 0.4f);
    case 17:  // combo level 1
      return Reward(GlintArpeggio({86, 90, 93, 98}, 0.05, 0.4, 0.13), 0.42f);
    case 18:  // combo level 2
      return Reward(GlintArpeggio({88, 92, 95, 100, 104}, 0.045, 0.45, 0.14), 0.45f);
    case 19: {  // the stage map's housing reward: a warm bell chord
      Signal s = Glint(Hz(79), 1.4, 0.45);
      ClipSynth::Mix(s, Glint(Hz(84), 1.4, 0.45), 0.08);
      ClipSynth::Mix(s, Glint(Hz(88), 1.4, 0.45), 0.16);
      return Reward(std::move(s), 0.45f, 0.7f);
    }
    case 20: {  // an explosion: a thump and a rumble
      Signal s = Noise(0.7, 1500, 0.16, 20);
      ClipSynth::Mix(s, Blip(Wave::Sine, 180, 40, 0.5, 0.14), 0, 1.0f);
      return Mono(Leveled(std::move(s), 0.55f));
    }
    case 21:  // the cannon fires
      return Mono(CannonShot(variant, pitch));
    case 22:  // a brick breaks
      return Mono(BrickBreak(variant, pitch));
    case 23:  // a boss is hit
      return Mono(BossHit(variant, pitch));
    case 24: {  // a bomb block goes off: a short crack and a boom, lighter than the explosion
      Signal s = Noise(0.45, 2600, 0.09, 24);
      ClipSynth::Mix(s, Blip(Wave::Sine, 240, 55, 0.4, 0.1), 0, 0.8f);
      ClipSynth::Mix(s, Tick(3000, 0.03, 0.006, 25), 0, 0.6f);
      return Mono(Leveled(std::move(s), 0.45f));
    }
    default: {  // 25, the splash: a short bright sting
      Signal s = GlintArpeggio({84, 91, 96, 100}, 0.07, 0.9, 0.3);
      ClipSynth::Mix(s, Glint(Hz(103), 1.0, 0.35), 0.28, 0.5f);
      return Reward(std::move(s), 0.5f, 0.7f);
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
constexpr double kMusicHighPassHz = 260;
// The band the effects speak in: the music steps out of it.
constexpr ClipSynth::Slot kEffectsSlot{3200, 16};
// The tempo of each track (lobby, in-game, boss), four beats to the bar.
constexpr double kBpm[] = {96, 112, 138};
// Each loop has two sections of eight bars, a verse and a second part on other chords.
constexpr int kSections = 2;
constexpr double kLoopBeats = kSections * 8 * 4;
// The pads a little wide, and the whole in a small room.
constexpr ClipSynth::Space kMusicSpace{0.5f, 0.15f};
// The music's level and the effects' in the mix: about level with each other over play, and the
// whole near -16 LUFS, on a small speaker as well as on a full-range one.
constexpr float kMusicLevel = 0.64f;
constexpr float kEffectsLevel = 1.25f;

// The voicing for the speakers players use: the pads and the plucked lines an octave up, where a
// small speaker carries them and the music sits in the upper mids; the bass and the kick well back,
// heard by their overtones, and the snare, whose noise lies in the effects' band, a little back.
std::vector<ClipSynth::Note> Voiced(std::vector<ClipSynth::Note> notes) {
  for (ClipSynth::Note& note : notes) {
    if (note.instrument == Instrument::Pad || note.instrument == Instrument::Pluck) note.hz *= 2;
    if (note.instrument == Instrument::Bass || note.instrument == Instrument::Kick) note.velocity *= 0.5f;
    if (note.instrument == Instrument::Snare) note.velocity *= 0.7f;
  }
  return notes;
}

engine::AudioClip MusicLoop(int index, const std::vector<ClipSynth::Note>& notes) {
  return ClipSynth::Loop(GameSounds::MusicName(index), Voiced(notes), kBpm[index], kLoopBeats, kMusicHighPassHz,
                         kMusicSpace, kEffectsSlot);
}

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
    return MusicLoop(0, notes);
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
    return MusicLoop(1, notes);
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
  return MusicLoop(2, notes);
}

}  // namespace

GameSounds::Family GameSounds::FamilyOf(int index) {
  switch (index) {
    case kBrickHit:
      return {4, -1, 8};
    case kBrickBreak:
      return {3, -1, 5};
    case kCannonShot:
      return {3, -1, 1};
    case kBossHit:
      return {2, -1, 1};
    default:
      return {1, 0, 0};
  }
}

std::string GameSounds::EffectName(int index, int clip) {
  if (FamilyOf(index).Clips() == 1) return "fx_" + std::to_string(index);
  return "fx_" + std::to_string(index) + "_" + std::to_string(clip);
}
std::string GameSounds::TapName(int index) { return "tap_" + std::to_string(index); }
std::string GameSounds::MusicName(int index) { return "bgm_" + std::to_string(index); }
double GameSounds::MusicBarSeconds(int index) { return 4 * 60.0 / kBpm[index]; }

void GameSounds::Register(engine::AudioBackend& audio) {
  using Kind = engine::AudioBackend::ClipKind;
  for (int i = 0; i < kEffects; ++i) {
    const Family family = FamilyOf(i);
    for (int clip = 0; clip < family.Clips(); ++clip) {
      const int variant = clip / family.Pitches();
      const double pitch = Semitones(family.lowestPitch + clip % family.Pitches());
      audio.AddClipMaker(
          EffectName(i, clip),
          [i, variant, pitch] {
            engine::AudioClip made = Effect(i, variant, pitch);
            for (float& sample : made.samples) sample *= kEffectsLevel;
            return made;
          },
          Kind::Effect);
    }
  }
  for (int i = 0; i < kTaps; ++i)
    audio.AddClipMaker(
        TapName(i), [i] { return ClipSynth::ToClip("", Tap(i)); }, Kind::Effect);
  for (int i = 0; i < kMusicTracks; ++i) {
    audio.AddClipMaker(
        MusicName(i),
        [i] {
          engine::AudioClip clip = Music(i);
          for (float& sample : clip.samples) sample *= kMusicLevel;
          return clip;
        },
        Kind::Music);
  }
}
