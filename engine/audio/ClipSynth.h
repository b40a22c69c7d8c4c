#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The kit every sound of the game is built from at start-up: oscillators, envelopes, filters and a
// small sequencer for music loops. Signals are mono float samples at AudioClip::SampleRate; times
// are in seconds and frequencies in Hz unless a name says beats. Everything is deterministic.
class ClipSynth {
 public:
  using Signal = std::vector<float>;

  enum class Wave { Sine, Square, Triangle, Saw, Noise };
  enum class Instrument { Pluck, Pad, Bass, Kick, Snare, Hat };

  // One note of a music loop. Drums ignore the pitch and the held length.
  struct Note {
    Instrument instrument;
    double hz;         // pitch, e.g. MidiToHz(57)
    double startBeat;  // from the start of the loop
    double beats;      // how long it is held; the instrument's release rings on after
    float velocity = 1.0f;
  };

  // Sample frames in the given seconds (rounded; 0 for negative or NaN times).
  static size_t FramesFor(double seconds);
  // Equal-tempered pitch of a MIDI note number; 69 is A4 at 440 Hz.
  static double MidiToHz(double midi);

  // A waveform at full scale whose frequency glides exponentially from startHz to endHz; every
  // wave but Square starts at zero. Saw and Square have their jumps rounded off so that they stay
  // clear of aliases. Noise ignores the frequency and repeats for the same seed.
  static Signal Tone(Wave wave, double startHz, double endHz, double seconds, uint32_t seed = 1);
  // Shapes in place: linear attack to 1, linear decay to the sustain level, and a linear release
  // over the last `release` seconds that ends at exactly zero on the last sample (none if 0).
  static void Adsr(Signal& signal, double attack, double decay, float sustain, double release);
  // Exponential fall with time constant tau, bent so the last sample is exactly zero.
  static void ExpDecay(Signal& signal, double tau);
  // One-pole filters (6 dB per octave).
  static void LowPass(Signal& signal, double cutoffHz);
  static void HighPass(Signal& signal, double cutoffHz);
  // Adds layer*gain into target starting offset seconds in; target grows to fit.
  static void Mix(Signal& target, const Signal& layer, double offset, float gain = 1.0f);
  static void Gain(Signal& signal, float gain);
  // Scales so the loudest sample reaches peak; silence stays silent.
  static void Normalise(Signal& signal, float peak);
  // A peaking filter (the audio cookbook's): lifts or, with a negative gainDb, cuts a band around hz
  // whose width q sets.
  static void Peak(Signal& signal, double hz, double q, double gainDb);
  // Leaves samples within +-threshold alone and bends louder ones smoothly toward, never past, 1.
  static void SoftLimit(Signal& signal, float threshold = 0.8f);

  // One note of an instrument preset: held for heldSeconds, then its release tail; starts and ends
  // at zero so notes can be laid end to end.
  static Signal RenderNote(Instrument instrument, double hz, double heldSeconds, float velocity, uint32_t seed = 1);
  // How a loop is spread out in stereo: the pads pushed to the sides (a delayed copy added to the
  // left and taken from the right, so the two sum back to the dry mix) and a small room's echo.
  struct Space {
    float padWidth;  // level of the pads' side signal, 0 for none
    float room;      // level of the room's echo, 0 for none
  };

  // A band a music loop cuts out of itself to leave room for the effects: its middle and its depth.
  struct Slot {
    double hz;
    double depthDb;  // how far the middle of the band is lowered; 0 for no slot
  };

  // The peak a music loop is levelled to: 1 dB under full scale.
  static constexpr float LoopPeak = 0.891f;
  // HighPass over a signal that repeats: the seam from its end to its start stays continuous.
  static void HighPassLooped(Signal& signal, double cutoffHz);
  // Peak over a signal that repeats, with the seam kept continuous the same way.
  static void PeakLooped(Signal& signal, double hz, double q, double gainDb);
  // A music loop of loopBeats beats at bpm. Tails ringing past the end wrap to the start, so the
  // clip repeats without a click; with highPassHz the mix loses what lies below it (12 dB per
  // octave) and the band of `slot`, and it is levelled to LoopPeak. Mono unless `space` spreads it;
  // the room's tail wraps round the seam too. Empty when bpm or loopBeats is not positive.
  static AudioClip Loop(std::string name, const std::vector<Note>& notes, double bpm, double loopBeats,
                        double highPassHz = 0.0, Space space = {0.0f, 0.0f}, Slot slot = {0.0, 0.0});
  // A mono clip holding the signal.
  static AudioClip ToClip(std::string name, Signal signal);
  // A stereo clip of a mono signal spread wide: a copy delayed by a few milliseconds is added to the
  // left and taken from the right at `width` (0..1), so the two sides sum back to the signal.
  static AudioClip Widen(std::string name, const Signal& signal, float width);
};

}  // namespace engine
