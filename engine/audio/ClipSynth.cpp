#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double Rate = AudioClip::SampleRate;

// Adds layer*gain into target from frame start on; with wrap the frames past the end of target
// continue at its beginning, otherwise target grows.
void MixAt(ClipSynth::Signal& target, const ClipSynth::Signal& layer, size_t start, float gain, bool wrap) {
  if (wrap) {
    if (target.empty()) return;
    for (size_t i = 0; i < layer.size(); ++i) target[(start + i) % target.size()] += layer[i] * gain;
    return;
  }
  if (target.size() < start + layer.size()) target.resize(start + layer.size(), 0.0f);
  for (size_t i = 0; i < layer.size(); ++i) target[start + i] += layer[i] * gain;
}

// The correction that rounds off a unit jump at phase 0 over one sample either side (polyBLEP), so a
// saw or square carries next to nothing above half the sample rate to fold back as aliases.
double Blep(double phase, double step) {
  if (step <= 0.0) return 0.0;
  if (phase < step) {
    double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Wrapped(double phase) { return phase - std::floor(phase); }

// Runs a filter over a loop twice and keeps the second pass, so its state at the start is where the
// end leaves it and the seam stays continuous.
template <class Filter>
void Looped(ClipSynth::Signal& signal, Filter filter) {
  ClipSynth::Signal twice = signal;
  twice.insert(twice.end(), signal.begin(), signal.end());
  filter(twice);
  std::copy(twice.begin() + static_cast<std::ptrdiff_t>(signal.size()), twice.end(), signal.begin());
}

// A small room's echo of a loop for one side (0 left, 1 right; the sides' delays differ a little
// so the echo spreads): four feedback combs into two all-passes, run over the loop twice so the
// tail of the end rings on over the start.
ClipSynth::Signal LoopedRoom(const ClipSynth::Signal& dry, int side) {
  constexpr size_t combDelays[] = {1557, 1617, 1491, 1422};
  constexpr size_t allPassDelays[] = {556, 225};
  constexpr double feedback = 0.75, allPassGain = 0.5;
  const size_t spread = side == 0 ? 0 : 23;
  ClipSynth::Signal input = dry;
  input.insert(input.end(), dry.begin(), dry.end());
  ClipSynth::LowPass(input, 5000.0);  // a room soaks up the highs
  ClipSynth::Signal wet(input.size(), 0.0f);
  for (size_t delay : combDelays) {
    const size_t d = delay + spread;
    std::vector<double> line(d, 0.0);
    for (size_t i = 0; i < input.size(); ++i) {
      const double out = line[i % d];
      line[i % d] = input[i] + feedback * out;
      wet[i] += static_cast<float>(out * 0.25);
    }
  }
  for (size_t delay : allPassDelays) {
    const size_t d = delay + spread;
    std::vector<double> line(d, 0.0);
    for (size_t i = 0; i < wet.size(); ++i) {
      const double delayed = line[i % d];
      const double in = wet[i] + allPassGain * delayed;
      line[i % d] = in;
      wet[i] = static_cast<float>(delayed - allPassGain * in);
    }
  }
  return ClipSynth::Signal(wet.begin() + static_cast<std::ptrdiff_t>(dry.size()), wet.end());
}

// Harmonics are summed for saws and squares that need at most this many; lower notes have so many
// that the rounded-off jumps are the cheaper way, and they alias little.
constexpr double SummedHarmonics = 40;
// Harmonics fade out over the band from TaperStartHz to TopHz, so a glide lets one go without a click.
constexpr double TopHz = 0.48 * Rate;
constexpr double TaperStartHz = TopHz - 2000.0;

// A saw or square built from its harmonics below TopHz, with the same shape and phase as the
// rounded-off one: the saw by sines, the square by cosines of the odd harmonics.
double Summed(ClipSynth::Wave wave, double phase, double hz) {
  const double theta = 2.0 * std::numbers::pi * phase;
  const double c1 = std::cos(theta);
  double sinK = std::sin(theta), sinPrev = 0.0, cosK = c1, cosPrev = 1.0, sum = 0.0;
  for (int k = 1; k * hz < TopHz; ++k) {
    const double gain = std::min(1.0, (TopHz - k * hz) / (TopHz - TaperStartHz)) / k;
    if (wave == ClipSynth::Wave::Saw) {
      sum += (k % 2 == 1 ? gain : -gain) * sinK;
    } else if (k % 2 == 1) {
      sum += ((k / 2) % 2 == 0 ? gain : -gain) * cosK;
    }
    const double sinNext = 2.0 * c1 * sinK - sinPrev, cosNext = 2.0 * c1 * cosK - cosPrev;
    sinPrev = sinK;
    sinK = sinNext;
    cosPrev = cosK;
    cosK = cosNext;
  }
  return (wave == ClipSynth::Wave::Saw ? 2.0 : 4.0) / std::numbers::pi * sum;
}

// One sample of the wave at `phase` (0..1) when the phase moves by `step` per sample.
float WaveAt(ClipSynth::Wave wave, double phase, double step, uint32_t& noise) {
  switch (wave) {
    case ClipSynth::Wave::Sine:
      return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    case ClipSynth::Wave::Square: {
      // High from phase 0.75 round to 0.25, so it starts at full scale.
      double t = Wrapped(phase + 0.25);
      return static_cast<float>((t < 0.5 ? 1.0 : -1.0) + Blep(t, step) - Blep(Wrapped(t + 0.5), step));
    }
    case ClipSynth::Wave::Triangle:
      return static_cast<float>(phase < 0.25 ? 4.0 * phase : phase < 0.75 ? 2.0 - 4.0 * phase : 4.0 * phase - 4.0);
    case ClipSynth::Wave::Saw: {
      // Rises through zero at phase 0 and jumps down at phase 0.5.
      double t = Wrapped(phase + 0.5);
      return static_cast<float>(2.0 * t - 1.0 - Blep(t, step));
    }
    case ClipSynth::Wave::Noise:
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      return static_cast<float>(noise / 2147483647.5 - 1.0);
  }
  return 0.0f;
}

}  // namespace

size_t ClipSynth::FramesFor(double seconds) {
  return seconds > 0.0 ? static_cast<size_t>(std::llround(seconds * Rate)) : 0;
}

double ClipSynth::MidiToHz(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }

ClipSynth::Signal ClipSynth::Tone(Wave wave, double startHz, double endHz, double seconds, uint32_t seed) {
  Signal signal(FramesFor(seconds));
  double hz = std::max(0.0, startHz);
  double step = startHz > 0.0 && endHz > 0.0 && signal.size() > 1
                    ? std::pow(endHz / startHz, 1.0 / static_cast<double>(signal.size() - 1))
                    : 1.0;
  uint32_t noise = seed != 0 ? seed : 1;
  const bool summed = (wave == Wave::Saw || wave == Wave::Square) && std::min(startHz, endHz) > 0.0 &&
                      TopHz / std::min(startHz, endHz) <= SummedHarmonics;
  double phase = 0.0;
  for (float& sample : signal) {
    sample = summed ? static_cast<float>(Summed(wave, phase, hz)) : WaveAt(wave, phase, hz / Rate, noise);
    phase += hz / Rate;
    phase -= std::floor(phase);
    hz *= step;
  }
  return signal;
}

void ClipSynth::Adsr(Signal& signal, double attack, double decay, float sustain, double release) {
  const size_t n = signal.size();
  const double attackFrames = static_cast<double>(FramesFor(attack));
  const double decayFrames = static_cast<double>(FramesFor(decay));
  const size_t releaseStart = n - std::min(n, FramesFor(release));
  auto gate = [&](double i) {
    if (i < attackFrames) return i / attackFrames;
    if (i < attackFrames + decayFrames) return 1.0 - (1.0 - sustain) * (i - attackFrames) / decayFrames;
    return static_cast<double>(sustain);
  };
  const double releaseFrames = static_cast<double>(n - releaseStart);
  for (size_t i = 0; i < n; ++i) {
    double level = gate(static_cast<double>(std::min(i, releaseStart)));
    if (i >= releaseStart) level *= static_cast<double>(n - 1 - i) / std::max(1.0, releaseFrames - 1.0);
    signal[i] = static_cast<float>(signal[i] * level);
  }
}

void ClipSynth::ExpDecay(Signal& signal, double tau) {
  if (signal.empty()) return;
  const double t = std::max(tau, 1e-4) * Rate;
  const double floor = std::exp(-static_cast<double>(signal.size() - 1) / t);
  for (size_t i = 0; i < signal.size(); ++i) {
    double level = floor < 1.0 ? (std::exp(-static_cast<double>(i) / t) - floor) / (1.0 - floor) : 0.0;
    signal[i] = static_cast<float>(signal[i] * level);
  }
}

void ClipSynth::LowPass(Signal& signal, double cutoffHz) {
  const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * std::max(0.0, cutoffHz) / Rate);
  double y = 0.0;
  for (float& sample : signal) {
    y += a * (sample - y);
    sample = static_cast<float>(y);
  }
}

void ClipSynth::HighPass(Signal& signal, double cutoffHz) {
  Signal low = signal;
  LowPass(low, cutoffHz);
  for (size_t i = 0; i < signal.size(); ++i) signal[i] -= low[i];
}

void ClipSynth::Peak(Signal& signal, double hz, double q, double gainDb) {
  const double a = std::pow(10.0, gainDb / 40.0), w = 2.0 * std::numbers::pi * hz / Rate;
  const double alpha = std::sin(w) / (2.0 * std::max(q, 1e-3)), c = std::cos(w), a0 = 1.0 + alpha / a;
  const double b0 = (1.0 + alpha * a) / a0, b1 = -2.0 * c / a0, b2 = (1.0 - alpha * a) / a0;
  const double a1 = b1, a2 = (1.0 - alpha / a) / a0;
  double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
  for (float& sample : signal) {
    const double x = sample, y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    sample = static_cast<float>(y);
  }
}

void ClipSynth::Mix(Signal& target, const Signal& layer, double offset, float gain) {
  MixAt(target, layer, FramesFor(offset), gain, false);
}

void ClipSynth::Gain(Signal& signal, float gain) {
  for (float& sample : signal) sample *= gain;
}

void ClipSynth::Normalise(Signal& signal, float peak) {
  float loudest = 0.0f;
  for (float sample : signal) loudest = std::max(loudest, std::abs(sample));
  if (loudest > 0.0f) Gain(signal, peak / loudest);
}

void ClipSynth::SoftLimit(Signal& signal, float threshold) {
  const double knee = std::clamp(static_cast<double>(threshold), 0.0, 0.99);
  const double room = 1.0 - knee;
  for (float& sample : signal) {
    double magnitude = std::abs(static_cast<double>(sample));
    if (magnitude <= knee) continue;
    double bent = knee + room * std::tanh((magnitude - knee) / room);
    sample = static_cast<float>(std::copysign(std::min(bent, 1.0), sample));
  }
}

ClipSynth::Signal ClipSynth::RenderNote(Instrument instrument, double hz, double heldSeconds, float velocity,
                                        uint32_t seed) {
  const double held = std::max(0.0, heldSeconds);
  Signal out;
  switch (instrument) {
    case Instrument::Pluck:
      out = Tone(Wave::Saw, hz, hz, held + 0.2);
      // Bright, but rounded off under the band the effects speak in, and without a step sharp enough to tick.
      LowPass(out, std::min(hz * 4.0, 2800.0));
      LowPass(out, std::min(hz * 6.0, 5000.0));
      Adsr(out, 0.004, 0.18, 0.25, 0.2);
      break;
    case Instrument::Pad: {
      // Two saws a few cents apart beat slowly against each other; two filter passes soften them.
      out = Tone(Wave::Saw, hz * 0.998, hz * 0.998, held + 0.5);
      Mix(out, Tone(Wave::Saw, hz * 1.002, hz * 1.002, held + 0.5), 0.0);
      LowPass(out, 1800.0);
      LowPass(out, 1800.0);
      Adsr(out, std::min(0.3, held * 0.5 + 0.01), 0.4, 0.7, 0.5);
      Gain(out, 0.5f);
      break;
    }
    case Instrument::Bass:
      out = Tone(Wave::Sine, hz, hz, held + 0.08);
      // Enough overtones that a small speaker, which plays little of the fundamental, still carries the line.
      Mix(out, Tone(Wave::Square, hz, hz, held + 0.08), 0.0, 0.7f);
      LowPass(out, hz * 5.0 + 300.0);
      Adsr(out, 0.005, 0.12, 0.7, 0.08);
      break;
    case Instrument::Kick:
      out = Tone(Wave::Sine, 190.0, 62.0, 0.3);  // low enough to thump, high enough for a small speaker
      ExpDecay(out, 0.12);
      break;
    case Instrument::Snare:
      out = Tone(Wave::Noise, 0.0, 0.0, 0.22, seed);
      HighPass(out, 1500.0);
      // Rounded off on top, so that no step of the noise is sharp enough to tick by itself.
      LowPass(out, 6000.0);
      LowPass(out, 6000.0);
      Mix(out, Tone(Wave::Triangle, 200.0, 160.0, 0.22), 0.0, 0.6f);
      Gain(out, 0.7f);
      ExpDecay(out, 0.06);
      break;
    case Instrument::Hat:
      out = Tone(Wave::Noise, 0.0, 0.0, 0.07, seed);
      HighPass(out, 7000.0);
      LowPass(out, 12000.0);
      LowPass(out, 12000.0);
      ExpDecay(out, 0.018);
      break;
  }
  if (instrument == Instrument::Kick || instrument == Instrument::Snare || instrument == Instrument::Hat) {
    Adsr(out, 0.002, 0.0, 1.0f, 0.0);  // a 2 ms onset so a hit does not click
  }
  Gain(out, velocity);
  return out;
}

void ClipSynth::HighPassLooped(Signal& signal, double cutoffHz) {
  Looped(signal, [cutoffHz](Signal& twice) { HighPass(twice, cutoffHz); });
}

void ClipSynth::PeakLooped(Signal& signal, double hz, double q, double gainDb) {
  Looped(signal, [=](Signal& twice) { Peak(twice, hz, q, gainDb); });
}

AudioClip ClipSynth::Loop(std::string name, const std::vector<Note>& notes, double bpm, double loopBeats,
                          double highPassHz, Space space, Slot slot) {
  if (!(bpm > 0.0) || !(loopBeats > 0.0)) return ToClip(std::move(name), {});
  const double beatSeconds = 60.0 / bpm;
  Signal loop(FramesFor(loopBeats * beatSeconds), 0.0f);
  Signal pads(space.padWidth > 0.0f ? loop.size() : 0, 0.0f);
  uint32_t seed = 1;
  for (const Note& note : notes) {
    Signal voice = RenderNote(note.instrument, note.hz, note.beats * beatSeconds, note.velocity, seed++);
    double start = std::fmod(note.startBeat, loopBeats);
    if (start < 0.0) start += loopBeats;
    const size_t at = FramesFor(start * beatSeconds) % std::max<size_t>(1, loop.size());
    MixAt(loop, voice, at, 1.0f, true);
    if (note.instrument == Instrument::Pad) MixAt(pads, voice, at, 1.0f, true);
  }
  if (highPassHz > 0.0) {
    HighPassLooped(loop, highPassHz);
    HighPassLooped(loop, highPassHz);
  }
  if (slot.depthDb != 0.0) PeakLooped(loop, slot.hz, 0.7, -slot.depthDb);
  if (space.padWidth <= 0.0f && space.room <= 0.0f) {
    Normalise(loop, LoopPeak);
    return ToClip(std::move(name), std::move(loop));
  }
  Signal stereo(loop.size() * 2);
  const size_t padDelay = FramesFor(0.013);
  for (int side = 0; side < 2; ++side) {
    const Signal room = space.room > 0.0f ? LoopedRoom(loop, side) : Signal(loop.size(), 0.0f);
    const float sign = side == 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < loop.size(); ++i) {
      float wide = pads.empty() ? 0.0f : pads[(i + loop.size() - padDelay % loop.size()) % loop.size()];
      stereo[i * 2 + static_cast<size_t>(side)] = loop[i] + sign * space.padWidth * wide + space.room * room[i];
    }
  }
  Normalise(stereo, LoopPeak);
  return AudioClip{std::move(name), 2, std::move(stereo)};
}

AudioClip ClipSynth::ToClip(std::string name, Signal signal) {
  return AudioClip{std::move(name), 1, std::move(signal)};
}

AudioClip ClipSynth::Widen(std::string name, const Signal& signal, float width) {
  const size_t delay = FramesFor(0.011);
  AudioClip wide{std::move(name), 2, std::vector<float>((signal.size() + delay) * 2, 0.0f)};
  for (size_t i = 0; i < signal.size() + delay; ++i) {
    const float dry = i < signal.size() ? signal[i] : 0.0f;
    const float late = i >= delay ? signal[i - delay] * width : 0.0f;
    wide.samples[i * 2] = dry + late;
    wide.samples[i * 2 + 1] = dry - late;
  }
  return wide;
}

}  // namespace engine
