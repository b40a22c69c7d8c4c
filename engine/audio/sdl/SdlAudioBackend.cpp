/*
 * Plays clips on mixer channels and shapes their sound in two hooks on the audio thread: ApplyFade
 * on a channel and LimitMix on the sum. Load turns a clip into device-format bytes; a play then
 * goes through Request to Start, at once or, for music still being made, later from MusicMade.
 * Start puts the channel's Fade on the new clip, other calls set ramps in it under its lock, and
 * ApplyFade steps those ramps frame by frame. What waits or is held is kept per voice outside the
 * Fade and belongs to the calling thread. Update has to be called regularly, since it pauses a
 * held voice once its fade has run.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "engine/audio/null/NullAudioBackend.h"
#include "engine/audio/sdl/AlsaMessages.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Small enough that a paddle hit is heard in the frame it happens (about 12 ms at 44100 Hz).
constexpr int DeviceBufferFrames = 512;

// Rounds to the nearest frame, so 0.01 s at 44100 Hz is 441. Zero, negative and NaN seconds all
// give 0, which keeps the cast to size_t in range.
size_t FadeFrames(double seconds, int frequency) {
  return seconds > 0.0 ? static_cast<size_t>(std::llround(seconds * frequency)) : 0;
}
}  // namespace

// At least one voice is made, whatever is asked for. The destructor does not run when a
// constructor throws, so each failure below undoes by hand what was opened before it.
SdlAudioBackend::SdlAudioBackend(int voices, MainThreadQueue& handBack, std::optional<ClipCache> keptIn)
    : voiceCount(std::max(1, voices)),
      voiceVolumes(static_cast<size_t>(voiceCount), 1.0f),
      pending(static_cast<size_t>(voiceCount)),
      held(static_cast<size_t>(voiceCount), false),
      holdAt(static_cast<size_t>(voiceCount), 0),
      cache(std::move(keptIn)),
      completions(handBack) {
  // Has to come before SDL looks for a device, or ALSA's lines would already be on standard error.
  AlsaMessages::TakeIn();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    throw std::runtime_error(std::string("SDL audio: ") + SDL_GetError());
  }
  if (Mix_OpenAudio(AudioClip::SampleRate, AUDIO_S16SYS, 2, DeviceBufferFrames) != 0) {
    std::string error = std::string("mixer: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw std::runtime_error(error);
  }
  // The device may have opened with another rate, format or channel count than asked for;
  // conversions, ramps and ring sizes go by these answers.
  Mix_QuerySpec(&deviceFrequency, &deviceFormat, &deviceChannels);
  Mix_AllocateChannels(voiceCount);
  for (int voice = 0; voice < voiceCount; ++voice) {
    // Each Fade has its own allocation because it holds a mutex, which cannot move, and because
    // its address is given to the mixer as the hook's argument.
    fades.push_back(std::make_unique<Fade>());
    fades.back()->channels = deviceChannels;
    // One frame more than the longest delay: the write place lies `delay` frames ahead of the read
    // place, and with no spare frame the two would meet at the longest delay.
    fades.back()->ring.assign((FadeFrames(MaxStartDelay, deviceFrequency) + 1) * static_cast<size_t>(deviceChannels),
                              0);
  }
  // Both hooks read the stream as int16_t, so they are put in only where the device takes that
  // format.
  if (deviceFormat == AUDIO_S16SYS) {
    // The limiter exists before its hook is registered, since the audio thread may call LimitMix
    // from then on.
    limiter.emplace(deviceFrequency);
    Mix_RegisterEffect(MIX_CHANNEL_POST, LimitMix, nullptr, this);
  } else {
    Log::Debug("audio: the device is not 16-bit, so voices start and stop without fades or a limiter");
  }
  // Comes after the limiter is decided, because ApplyVolume lowers the voices by the headroom only
  // when there is one.
  for (int voice = 0; voice < voiceCount; ++voice) ApplyVolume(voice);
  Log::Debug("audio: " + std::string(SDL_GetCurrentAudioDriver()) + " device at " + std::to_string(deviceFrequency) +
             " Hz, " + std::to_string(deviceChannels) + " channels, " + std::to_string(voiceCount) + " voices");
}

SdlAudioBackend::~SdlAudioBackend() {
  // Nothing may still read a chunk's buffer when it is freed, and the device goes before SDL's audio.
  Mix_HaltChannel(-1);
  Mix_UnregisterEffect(MIX_CHANNEL_POST, LimitMix);
  // Done here and not left to the members' own destruction, which would free the chunks after the
  // mixer is closed.
  clips.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioBackend> SdlAudioBackend::Create(int voices, MainThreadQueue& completions,
                                                      std::optional<ClipCache> cache) {
  // By the time the error is caught the constructor has closed what it opened, so the silent
  // backend starts with nothing left over. ALSA's last line, if one was taken in, is added to
  // SDL's own reason.
  try {
    return std::make_unique<SdlAudioBackend>(voices, completions, std::move(cache));
  } catch (const std::runtime_error& error) {
    std::string alsa = AlsaMessages::Summary();
    Log::Info(std::string("audio: no sound device, playing silently (") + error.what() + (alsa.empty() ? "" : "; ") +
              alsa + ")");
    return std::make_unique<NullAudioBackend>(voices);
  }
}

// A chunk from Mix_QuickLoad_RAW only borrows its samples, so this frees the chunk itself and the
// bytes stay with Clip::pcm.
void SdlAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

int SdlAudioBackend::VoiceCount() const { return voiceCount; }

// The id is the clip's index, and clips are only ever appended while the backend lives, so an id
// stays good. A clip that cannot be converted is not added and gives -1.
int SdlAudioBackend::AddClip(const AudioClip& clip) {
  int checked = CheckNewClip(clip);
  if (checked != NewClip) return checked;
  Clip entry{clip.name, {}, nullptr};
  entry.frames = clip.Frames();
  if (!Load(clip, entry)) return -1;
  clips.push_back(std::move(entry));
  return static_cast<int>(clips.size()) - 1;
}

// Registers the clip without its samples; they come from the bank later, through Arrived. Any
// check result other than NewClip is returned as it stands, and the maker is then not queued.
int SdlAudioBackend::AddClipMaker(const std::string& name, ClipMaker make, ClipKind kind) {
  int checked = CheckNewName(name);
  if (checked != NewClip) return checked;
  if (cache) {
    // The wrapped maker carries its own copies of the cache and the name, so it touches no member
    // of the backend when it runs on the worker.
    make = [kept = *cache, name, make = std::move(make)] {
      if (std::optional<AudioClip> clip = kept.Load(name)) return std::move(*clip);
      AudioClip made = make();
      kept.Store(name, made);
      return made;
    };
  }
  const int id = static_cast<int>(clips.size());
  std::function<void()> made;
  // Only music reports back when it is made; an effect is fetched by Arrived when it is first
  // played.
  if (kind == ClipKind::Music) {
    made = [this, id, sender = completions.SenderFor(madeMusic)] { sender.Post([this, id] { MusicMade(id); }); };
  }
  // The entry keeps the bank's index in `made`, which marks it as not loaded yet.
  clips.push_back({name, {}, nullptr, kind, bank.Add(std::move(make), kind, std::move(made))});
  return id;
}

// Several voices may wait for the same clip, so all are looked at. The request is copied and its
// place cleared before the start, so it is carried out once.
void SdlAudioBackend::MusicMade(int clipId) {
  Arrived(clips[static_cast<size_t>(clipId)]);
  for (int voice = 0; voice < voiceCount; ++voice) {
    const PendingStart start = pending[static_cast<size_t>(voice)];
    if (start.clip != clipId) continue;
    pending[static_cast<size_t>(voice)].clip = -1;
    Start(voice, start.clip, start.volume, start.loop, start.fadeSeconds, start.delay);
  }
}

// True means there is nothing more to wait for, not that there is sound: a clip that came empty or
// failed to convert keeps a null chunk, and Start passes over it.
bool SdlAudioBackend::Arrived(Clip& clip) {
  if (clip.made < 0) return true;
  std::optional<AudioClip> made;
  if (clip.kind == ClipKind::Music) {
    // Music is only polled, so a long piece never blocks the caller; an effect is taken at once,
    // even if it has to be made here.
    made = bank.Poll(clip.made);
    if (!made) return false;
  } else {
    made = bank.Take(clip.made);
  }
  clip.made = -1;  // loaded once: a clip without sound is not asked for again on every play
  if (made->Frames() == 0) {
    Log::Debug("audio: clip '" + clip.name + "' was made without samples");
  } else {
    clip.frames = made->Frames();
    Load(*made, clip);
  }
  return true;
}

bool SdlAudioBackend::Load(const AudioClip& clip, Clip& into) const {
  SDL_AudioCVT cvt;
  // The call gives 1 when a conversion is needed and 0 when the formats already match, so only a
  // negative result is a failure.
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip.channels), AudioClip::SampleRate, deviceFormat,
                        static_cast<Uint8>(deviceChannels), deviceFrequency) < 0) {
    Log::Debug("audio: clip '" + into.name + "' cannot be converted: " + SDL_GetError());
    return false;
  }
  const size_t count = clip.Frames() * static_cast<size_t>(clip.channels);
  // Counted at the clip's own rate, since the silence is added before the conversion. The buffer
  // starts as zeros, which are silence in float samples, so the padding needs no writing.
  const size_t padding = into.kind == ClipKind::Effect
                             ? FadeFrames(MaxStartDelay, AudioClip::SampleRate) * static_cast<size_t>(clip.channels)
                             : 0;
  const size_t sourceBytes = (count + padding) * sizeof(float);
  // SDL keeps lengths as int and works in len_mult times the source, so the limit is divided by
  // len_mult; multiplying first could overflow.
  if (sourceBytes > static_cast<size_t>(INT_MAX / cvt.len_mult)) {
    Log::Debug("audio: clip '" + into.name + "' is too long");
    return false;
  }
  // SDL converts in place, in a buffer len_mult times the source; out-of-range samples are clamped first.
  std::vector<uint8_t> pcm(sourceBytes * static_cast<size_t>(cvt.len_mult), 0);
  for (size_t i = 0; i < count; ++i) {
    // NaN is replaced before the clamp, which would let it through to the conversion.
    float s = std::isnan(clip.samples[i]) ? 0.0f : std::clamp(clip.samples[i], -1.0f, 1.0f);
    std::memcpy(pcm.data() + i * sizeof(float), &s, sizeof(float));
  }
  cvt.buf = pcm.data();
  cvt.len = static_cast<int>(sourceBytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Debug("audio: clip '" + into.name + "' conversion failed: " + SDL_GetError());
    return false;
  }
  // len_cvt is only meaningful after a conversion. Stereo float to stereo 16-bit at the same rate,
  // for instance, goes from 8 bytes a frame to 4.
  pcm.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  pcm.shrink_to_fit();  // the room the conversion needed is let go once it is done

  // The chunk keeps this address without copying, so the vector must have its final size first:
  // shrinking it afterwards could move the bytes away.
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(pcm.data(), static_cast<Uint32>(pcm.size()));
  if (chunk == nullptr) {
    Log::Debug("audio: clip '" + into.name + "' not loaded: " + Mix_GetError());
    return false;
  }
  // Moving the vector keeps its buffer where the chunk points.
  into.pcm = std::move(pcm);
  into.chunk.reset(chunk);
  return true;
}

int SdlAudioBackend::FindClip(const std::string& name) const {
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void SdlAudioBackend::FadeIn(int voice, int clipId, float volume, bool loop, double seconds) {
  Request(voice, clipId, volume, loop, seconds, 0);
}

// The delay is clamped to what the ring has room for and counted at the device's rate: 0.05 s at
// 44100 Hz is 2205 frames. A delayed start never loops.
void SdlAudioBackend::PlayAfter(int voice, int clipId, float volume, double delay) {
  Request(voice, clipId, volume, false, 0.0, FadeFrames(std::clamp(delay, 0.0, MaxStartDelay), deviceFrequency));
}

// A wrong voice or clip id leaves the voice as it was. Otherwise the new request replaces any
// waiting one and ends a hold; a pause time left in holdAt would make Update pause the new sound.
void SdlAudioBackend::Request(int voice, int clipId, float volume, bool loop, double seconds, size_t delay) {
  if (!CheckVoice(voice, "play") || !CheckClip(clipId, static_cast<int>(clips.size()))) return;
  pending[static_cast<size_t>(voice)].clip = -1;
  held[static_cast<size_t>(voice)] = false;
  holdAt[static_cast<size_t>(voice)] = 0;
  if (!Arrived(clips[static_cast<size_t>(clipId)])) {
    // The voice waits for its music in silence, and MusicMade starts it with its fade-in.
    Mix_HaltChannel(voice);
    pending[static_cast<size_t>(voice)] = {clipId, volume, loop, seconds, delay};
    return;
  }
  Start(voice, clipId, volume, loop, seconds, delay);
}

// SDL_TICKS_PASSED compares by signed difference, so the test still works when the tick count
// wraps. The time is cleared first, so each hold pauses its channel once.
void SdlAudioBackend::Update() {
  for (int voice = 0; voice < voiceCount; ++voice) {
    uint32_t& at = holdAt[static_cast<size_t>(voice)];
    if (at != 0 && SDL_TICKS_PASSED(SDL_GetTicks(), at)) {
      at = 0;
      PauseChannels(voice);
    }
  }
}

void SdlAudioBackend::Start(int voice, int clipId, float volume, bool loop, double seconds, size_t delay) {
  const Clip& clip = clips[static_cast<size_t>(clipId)];
  if (clip.chunk == nullptr) return;
  const size_t v = static_cast<size_t>(voice);
  // What the voice plays now goes on as the tail of the new start: at its own level, under the
  // mixer's volume of the new clip, which the tail is heard through.
  const bool heard = Mix_Playing(voice) != 0 && !held[v];
  const float oldLevel = voiceVolumes[v];
  voiceVolumes[v] = ClampVolume(volume);
  // With an old volume of 0.5 and a new one of 0.25 the tail's gain is 2, and 2 times 0.25 is the
  // old 0.5 again. A new volume of 0 would mute the tail anyway and must not be divided by.
  const float tailGain = heard && voiceVolumes[v] > 0.0f ? oldLevel / voiceVolumes[v] : 0.0f;
  ApplyVolume(voice);
  // The mixer drops a channel's effects whenever its clip ends or is replaced, so the fade is hooked
  // on afresh for every start, after the old clip is gone and before the new one's first buffer.
  // Once the channel is halted the hook no longer runs on it, so the fade is read and set here alone.
  Mix_HaltChannel(voice);
  Fade& fade = *fades[v];
  {
    std::lock_guard<std::mutex> hold(fade.lock);
    // Without the 16-bit hook nothing would run the delay ring, so the clip then starts at once.
    BeginClip(fade, clip, loop, deviceFormat == AUDIO_S16SYS ? delay : 0, tailGain,
              FadeFrames(StealSeconds, deviceFrequency));
    // Set only after BeginClip, which needs the old clip's length, and the old gains reset below,
    // to build the tail.
    fade.pcmFrames = FramesOf(clip);
    fade.stopping = false;
    fade.fader.Set(0.0f);
    fade.fader.RampTo(1.0f, FadeFrames(seconds, deviceFrequency));
    fade.level.Set(1.0f);
  }
  if (deviceFormat == AUDIO_S16SYS) {
    Mix_UnregisterEffect(voice, ApplyFade);
    Mix_RegisterEffect(voice, ApplyFade, nullptr, fades[v].get());
  }
  if (Mix_PlayChannel(voice, clip.chunk.get(), loop ? -1 : 0) < 0) {
    Log::Debug("audio: play of '" + clip.name + "' failed: " + Mix_GetError());
  } else if (paused || held[v]) {
    PauseChannels(voice);  // starting a channel unpauses it; it waits for the resume like the others
  }
}

// The caller holds the fade's lock. There is one tail per channel, so an earlier tail still fading
// is dropped here.
void SdlAudioBackend::BeginClip(Fade& fade, const Clip& clip, bool loop, size_t delay, float tailGain,
                                size_t stealFrames) {
  const size_t width = static_cast<size_t>(std::max(1, fade.channels));
  const float heardGain = fade.fader.Gain() * fade.level.Gain() * tailGain;
  fade.tailPcm = nullptr;
  // While read is below delay only the ring's first silence has been given out, so the old clip
  // was not heard and leaves no tail.
  if (fade.pcm != nullptr && fade.pcmFrames > 0 && heardGain > 0.0f && fade.read >= fade.delay) {
    // The tail goes on from the first frame the mixer has not given out: the delay ring's oldest.
    const size_t next = fade.read - fade.delay;
    if (fade.loop || next < fade.pcmFrames) {
      // The bytes outlive the tail: clips are not removed during play, and a growing clip list
      // moves each vector without moving its buffer.
      fade.tailPcm = fade.pcm;
      fade.tailFrames = fade.pcmFrames;
      // read counts whole loops, so it is brought back into the clip: frame 2560 of a 1000-frame
      // loop goes on at 560.
      fade.tailAt = next % fade.pcmFrames;
      fade.tailLoop = fade.loop;
      fade.tailGain.Set(heardGain);
      fade.tailGain.RampTo(0.0f, stealFrames);
    }
  }
  fade.pcm = reinterpret_cast<const int16_t*>(clip.pcm.data());
  fade.loop = loop;
  fade.read = 0;
  // Keeps at least one ring frame spare, as ApplyFade needs to hold the write and read places
  // apart.
  fade.delay = std::min(delay, fade.ring.size() / width - 1);
  std::fill(fade.ring.begin(), fade.ring.end(), int16_t{0});
  fade.ringHead = 0;
}

// With 16-bit stereo, 4000 bytes are 1000 frames. Unlike Clip::frames this includes an effect's
// padding and is at the device's rate.
size_t SdlAudioBackend::FramesOf(const Clip& clip) const {
  return clip.pcm.size() / sizeof(int16_t) / static_cast<size_t>(std::max(1, deviceChannels));
}

// Cuts the sound with no fade. Clearing the waiting start matters as much as the halt, or
// MusicMade would start the voice later.
void SdlAudioBackend::Stop(int voice) {
  if (!CheckVoice(voice, "stop")) return;
  pending[static_cast<size_t>(voice)].clip = -1;
  held[static_cast<size_t>(voice)] = false;
  holdAt[static_cast<size_t>(voice)] = 0;
  Mix_HaltChannel(voice);
}

void SdlAudioBackend::HoldVoice(int voice, bool isHeld, double seconds) {
  if (!CheckVoice(voice, "hold")) return;
  const size_t v = static_cast<size_t>(voice);
  // Repeating a hold changes nothing, so its pause time is not pushed back, and a voice with
  // nothing on its channel cannot be held.
  if (held[v] == isHeld || (isHeld && Mix_Playing(voice) == 0)) return;
  held[v] = isHeld;
  Fade& fade = *fades[v];
  {
    std::lock_guard<std::mutex> hold(fade.lock);
    if (fade.stopping) return;
    fade.fader.RampTo(isHeld ? 0.0f : 1.0f, FadeFrames(seconds, deviceFrequency));
  }
  if (isHeld) {
    // The channel is paused once the fade has reached silence, a device buffer or two later (Update).
    const double bufferSeconds = 2.0 * DeviceBufferFrames / std::max(1, deviceFrequency);
    // Holding over 0.5 s at 44100 Hz adds two buffers, 1024 frames or 23.2 ms, and rounds up to
    // 524 ms.
    holdAt[v] = SDL_GetTicks() + static_cast<uint32_t>(std::ceil((std::max(0.0, seconds) + bufferSeconds) * 1000.0));
  } else {
    holdAt[v] = 0;
    // Under a general pause the channel stays paused; SetPaused resumes it later, as it is no
    // longer held.
    if (!paused) Mix_Resume(voice);
  }
}

void SdlAudioBackend::FadeOut(int voice, double seconds) {
  if (!CheckVoice(voice, "fade out")) return;
  if (held[static_cast<size_t>(voice)]) {
    Stop(voice);  // silent already
    return;
  }
  pending[static_cast<size_t>(voice)].clip = -1;  // music still waiting for its clip is never heard
  if (Mix_Playing(voice) == 0) return;
  Fade& fade = *fades[static_cast<size_t>(voice)];
  {
    std::lock_guard<std::mutex> hold(fade.lock);
    // From here IsPlaying answers false, although the channel sounds until its ramp ends.
    fade.stopping = true;
    fade.fader.RampTo(0.0f, FadeFrames(seconds, deviceFrequency));
  }
  // The channel is halted once the ramp has reached silence, a device buffer or two later.
  const double bufferSeconds = 2.0 * DeviceBufferFrames / std::max(1, deviceFrequency);
  Mix_ExpireChannel(voice, static_cast<int>(std::ceil((std::max(0.0, seconds) + bufferSeconds) * 1000.0)));
}

// Runs on the audio thread for each stretch of samples the mixer hands over, delaying them first,
// then applying the gains and adding the tail.
void SdlAudioBackend::ApplyFade(int /*channel*/, void* stream, int bytes, void* fadeState) {
  Fade& fade = *static_cast<Fade*>(fadeState);
  std::lock_guard<std::mutex> hold(fade.lock);
  auto* samples = static_cast<int16_t*>(stream);
  const size_t width = static_cast<size_t>(std::max(1, fade.channels));
  const size_t frames = static_cast<size_t>(bytes) / sizeof(int16_t) / width;
  const size_t ringFrames = fade.ring.size() / width;
  for (size_t f = 0; f < frames; ++f) {
    int16_t* frame = samples + f * width;
    // With a delay of 2 and the head at 0, the first frame goes into slot 2 and the silence in
    // slot 0 comes out; two frames later the head reaches slot 2 and gives the first frame out.
    if (fade.delay > 0) {
      // The frame handed over goes in `delay` frames behind the one given out.
      const size_t in = (fade.ringHead + fade.delay) % ringFrames;
      for (size_t c = 0; c < width; ++c) {
        fade.ring[in * width + c] = frame[c];
        frame[c] = fade.ring[fade.ringHead * width + c];
      }
      fade.ringHead = (fade.ringHead + 1) % ringFrames;
    }
    // The ramps step once per frame, not per sample, so all channels of a frame get the same gain.
    const float gain = fade.fader.Next() * fade.level.Next();
    const float tail = fade.tailPcm != nullptr ? fade.tailGain.Next() : 0.0f;
    for (size_t c = 0; c < width; ++c) {
      float s = static_cast<float>(frame[c]) * gain;
      if (fade.tailPcm != nullptr) s += static_cast<float>(fade.tailPcm[fade.tailAt * width + c]) * tail;
      // Clip and tail together can pass the 16-bit range, so the sum is clamped before the cast.
      frame[c] = static_cast<int16_t>(std::lround(std::clamp(s, -32768.0f, 32767.0f)));
    }
    // A looping tail wraps to its start until its ramp is silent; one that does not loop also ends
    // with its samples.
    if (fade.tailPcm != nullptr && (++fade.tailAt >= fade.tailFrames || fade.tailGain.Silent())) {
      fade.tailAt = 0;
      if (!fade.tailLoop || fade.tailGain.Silent()) fade.tailPcm = nullptr;
    }
  }
  fade.read += frames;
}

void SdlAudioBackend::LimitMix(int /*channel*/, void* stream, int bytes, void* backend) {
  SdlAudioBackend& self = *static_cast<SdlAudioBackend*>(backend);
  const size_t width = static_cast<size_t>(std::max(1, self.deviceChannels));
  // The voices were summed at the limiter's headroom: full scale of the sum is 1 / Headroom.
  constexpr float toLevel = 1.0f / (32768.0f * PeakLimiter::Headroom);
  auto* samples = reinterpret_cast<int16_t*>(stream);
  const size_t frames = static_cast<size_t>(bytes) / sizeof(int16_t) / width;
  std::array<float, 4096> level;
  for (size_t done = 0; done < frames;) {
    // The level buffer is fixed, so nothing is allocated on the audio thread. In stereo it takes
    // 2048 frames a pass, and longer streams take several passes.
    const size_t pass = std::min(level.size() / width, frames - done);
    int16_t* at = samples + done * width;
    for (size_t i = 0; i < pass * width; ++i) level[i] = static_cast<float>(at[i]) * toLevel;
    self.limiter->Process(level.data(), pass, self.deviceChannels);
    for (size_t i = 0; i < pass * width; ++i) at[i] = static_cast<int16_t>(std::lround(level[i] * 32767.0f));
    done += pass;
  }
}

// The ramp is a ratio to the volume set on the mixer: from 0.8 to 0.4 it runs to 0.5. voiceVolumes
// stays unchanged, so a later ramp is measured from the same base, and a base of 0 allows no
// ratio.
void SdlAudioBackend::RampVolume(int voice, float volume, double seconds) {
  if (!CheckVoice(voice, "ramp volume")) return;
  const float base = voiceVolumes[static_cast<size_t>(voice)];
  if (!(base > 0.0f)) return;
  Fade& fade = *fades[static_cast<size_t>(voice)];
  std::lock_guard<std::mutex> hold(fade.lock);
  fade.level.RampTo(ClampVolume(volume) / base, FadeFrames(seconds, deviceFrequency));
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
  if (!CheckVoice(voice, "set volume")) return;
  voiceVolumes[static_cast<size_t>(voice)] = ClampVolume(volume);
  ApplyVolume(voice);
}

// The start delay is left out: 44100 frames read with a delay of 2205 are 0.95 s at 44100 Hz. A
// looping clip counts on past its own length.
double SdlAudioBackend::Position(int voice) const {
  if (!CheckVoice(voice, "position") || Mix_Playing(voice) == 0) return 0.0;
  Fade& fade = *fades[static_cast<size_t>(voice)];
  std::lock_guard<std::mutex> hold(fade.lock);
  return fade.read > fade.delay ? static_cast<double>(fade.read - fade.delay) / std::max(1, deviceFrequency) : 0.0;
}

// Uses the clip's own rate, because frames is counted before conversion. It gives 0 for an unknown
// id and for a clip that has not arrived yet.
double SdlAudioBackend::ClipSeconds(int clipId) const {
  if (clipId < 0 || clipId >= static_cast<int>(clips.size())) return 0.0;
  return static_cast<double>(clips[static_cast<size_t>(clipId)].frames) / AudioClip::SampleRate;
}

// A held voice counts as not playing, while one waiting for its music does. A general pause
// changes nothing here, since paused channels still count for Mix_Playing.
bool SdlAudioBackend::IsPlaying(int voice) const {
  if (!CheckVoice(voice, "is playing")) return false;
  if (held[static_cast<size_t>(voice)]) return false;
  if (pending[static_cast<size_t>(voice)].clip >= 0) return true;  // its music is on the way
  if (Mix_Playing(voice) == 0) return false;
  Fade& fade = *fades[static_cast<size_t>(voice)];
  std::lock_guard<std::mutex> hold(fade.lock);
  return !fade.stopping;
}

void SdlAudioBackend::SetPaused(bool isPaused) {
  paused = isPaused;
  if (paused) {
    PauseChannels(-1);
    return;
  }
  for (int voice = 0; voice < voiceCount; ++voice) {
    // Held voices are left out, so they stay silent until HoldVoice lets them go.
    if (!held[static_cast<size_t>(voice)]) Mix_Resume(voice);
  }
}

void SdlAudioBackend::SetMasterVolume(float volume) {
  masterVolume = ClampVolume(volume);
  for (int voice = 0; voice < voiceCount; ++voice) ApplyVolume(voice);
}

void SdlAudioBackend::PauseChannels(int channel) {
  // SDL_mixer marks a paused channel with the tick count of the pause, so a pause in SDL's first
  // millisecond would not hold; wait that millisecond out.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  Mix_Pause(channel);
}

void SdlAudioBackend::ApplyVolume(int voice) {
  // The voices are lowered by the headroom here, and LimitMix scales the sum back up by the same
  // factor.
  float level = voiceVolumes[static_cast<size_t>(voice)] * masterVolume * (limiter ? PeakLimiter::Headroom : 1.0f);
  Mix_Volume(voice, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

}  // namespace engine
