#include "services/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/World.h"
#include "services/GameSounds.h"

SoundManager* SoundManager::instance = nullptr;

namespace {

// Applies the stored sound states a moment after start.
constexpr engine::CallName<SoundManager> kSoundStart{"SoundStart"};

constexpr const char* kBgmKey = "BGMState_";
constexpr const char* kFxKey = "FXState_";
constexpr const char* kFirstKey = "SoundFirst";
constexpr int kBombClip = 20;
constexpr int kLobbyTrack = 0;
// The failed and the cleared result, the bomb booster, the explosion and a bomb block: the music
// steps back for them.
bool DucksTheMusic(int clipNum) {
  return clipNum == 5 || clipNum == 7 || clipNum == 12 || clipNum == kBombClip || clipNum == GameSounds::kBombBlock;
}
// A brick's hits and breaks: one run, under one cap.
bool IsBrickSound(int clipNum) { return clipNum == GameSounds::kBrickHit || clipNum == GameSounds::kBrickBreak; }
// Two starts in one frame lie at least this far apart.
constexpr double kStartsApartSeconds = 0.0005;
// Each brick hit is this much quieter, at most, than asked.
constexpr float kBrickHitLevelSpread = 0.2f;

template <class NameFn>
std::vector<int> FindClips(const engine::AudioBackend& audio, int count, NameFn name) {
  std::vector<int> ids;
  for (int i = 0; i < count; ++i) ids.push_back(audio.FindClip(name(i)));
  return ids;
}

}  // namespace

SoundManager::SoundManager(engine::AudioBackend& backend, engine::PrefsStore& prefs) : audio(backend), store(prefs) {
  for (int v = 0; v < kEffectVoices; ++v) effectSounds.push_back(v);
}

void SoundManager::Awake() {
  BindInstance(instance, true);
  // The stored switches hold from the first frame; the set-up a moment later only makes sure they are
  // stored.
  bMusicEnabled = BGMSoundState();
  bSoundEnabled = FXSoundState();
  bgm = FindClips(audio, GameSounds::kMusicTracks, GameSounds::MusicName);
  effect = FindClips(audio, GameSounds::kEffects, [](int i) { return GameSounds::EffectName(i); });
  familyClips.assign(GameSounds::kEffects, {});
  for (int i = 0; i < GameSounds::kEffects; ++i) {
    familyClips[static_cast<size_t>(i)] =
        FindClips(audio, GameSounds::FamilyOf(i).Clips(), [i](int clip) { return GameSounds::EffectName(i, clip); });
  }
  lastVariant.assign(GameSounds::kEffects, -1);
  recentStarts.assign(GameSounds::kEffects, {});
  tapSound = FindClips(audio, GameSounds::kTaps, GameSounds::TapName);
}

void SoundManager::Start() {
  Invoke(kSoundStart, kStartDelay, [this] { SoundStart(); });
}

void SoundManager::Update() {
  frameDelays.clear();
  const double now = Now();
  if (changeAt >= 0 && now >= changeAt && bMusicEnabled) ChangeTrack();
  if (unduckAt >= 0 && now >= unduckAt) {
    unduckAt = -1;
    audio.RampVolume(MusicVoice(activeMusic), restLevel, kUnduckSeconds);
  }
  audio.Update();
}

void SoundManager::OnApplicationPause(bool paused) { audio.SetPaused(paused); }

double SoundManager::Now() const { return world().clock().RealTime(); }

int SoundManager::MusicVoice(int which) const { return musicSound[static_cast<size_t>(which)]; }

void SoundManager::SoundStart() {
  if (!store.GetBool(kFirstKey)) {
    SetBGMSoundState(true);
    SetFXSoundState(true);
    store.SetBool(kFirstKey, true);
  }
  toggleBGM(BGMSoundState());
  toggleFXSound(FXSoundState());
}

bool SoundManager::FXSoundState() const { return store.GetBool(kFxKey, true); }
void SoundManager::SetFXSoundState(bool on) { store.SetBool(kFxKey, on); }
bool SoundManager::BGMSoundState() const { return store.GetBool(kBgmKey, true); }
void SoundManager::SetBGMSoundState(bool on) { store.SetBool(kBgmKey, on); }

void SoundManager::toggleBGM(bool state) {
  SetBGMSoundState(state);
  bMusicEnabled = state;
  if (state) {
    ResumeMusic();
  } else {
    PauseMusic();
  }
}

void SoundManager::toggleFXSound(bool state) {
  SetFXSoundState(state);
  bSoundEnabled = state;
  if (state) return;
  // Switching effects off must be heard at once, including what is still ringing.
  for (int voice : effectSounds) audio.FadeOut(voice, engine::AudioBackend::StealSeconds);
  audio.FadeOut(bombEffect, engine::AudioBackend::StealSeconds);
}

void SoundManager::ChangeBGM(int clipNum) {
  if (clipNum < 0 || clipNum >= static_cast<int>(bgm.size())) return;
  musicClip = bgm[static_cast<size_t>(clipNum)];
  musicTrack = clipNum;
  if (!bMusicEnabled) {
    StopMusic();
    return;
  }
  if (trackOn[static_cast<size_t>(activeMusic)] == musicTrack && audio.IsPlaying(MusicVoice(activeMusic))) {
    changeAt = -1;  // it carries on
    return;
  }
  // The latest request decides: a lobby asked for after a game's track waits its own while.
  const double wait = clipNum == kLobbyTrack ? kLobbyPassSeconds : 0.0;
  changeAt = Now() + wait;
  if (wait == 0.0) ChangeTrack();
}

void SoundManager::ChangeTrack() {
  const int from = activeMusic, to = 1 - activeMusic;
  const int fromVoice = MusicVoice(from), toVoice = MusicVoice(to);
  const int playing = trackOn[static_cast<size_t>(from)];
  const bool audible = playing >= 0 && audio.IsPlaying(fromVoice);
  if (audible) {
    // On the bar line: a frame before it or later, as near as frames fall.
    const double bar = GameSounds::MusicBarSeconds(playing);
    const double toBar = bar - std::fmod(audio.Position(fromVoice), bar);
    if (toBar > kStartSpreadSeconds && toBar < bar - kStartSpreadSeconds / 2) {
      changeAt = Now() + toBar - kStartSpreadSeconds / 2;
      return;
    }
  }
  changeAt = -1;
  if (trackOn[static_cast<size_t>(to)] == musicTrack) {
    // Held where it was when it was last changed from: it goes on from there.
    const double fade = audible ? kCrossfadeSeconds : kMusicFadeInSeconds;
    audio.HoldVoice(toVoice, false, fade);
    audio.RampVolume(toVoice, restLevel, fade);
    if (audible) {
      audio.HoldVoice(fromVoice, true, fade);
    } else {
      audio.FadeOut(fromVoice, kMusicStopSeconds);
      trackOn[static_cast<size_t>(from)] = -1;
    }
    activeMusic = to;
  } else if (audible) {
    audio.FadeIn(toVoice, musicClip, restLevel, true, kCrossfadeSeconds);
    trackOn[static_cast<size_t>(to)] = musicTrack;
    audio.HoldVoice(fromVoice, true, kCrossfadeSeconds);  // kept, to go on from here if it is wanted back
    activeMusic = to;
  } else {
    audio.FadeIn(fromVoice, musicClip, restLevel, true, kMusicFadeInSeconds);
    trackOn[static_cast<size_t>(from)] = musicTrack;
  }
}

void SoundManager::PauseMusic() {
  changeAt = -1;  // the wanted track comes in when the music is back on
  for (int which = 0; which < kMusicVoices; ++which) audio.HoldVoice(MusicVoice(which), true, kMusicStopSeconds);
}

void SoundManager::ResumeMusic() {
  if (musicClip < 0) return;
  if (trackOn[static_cast<size_t>(activeMusic)] == musicTrack) {
    audio.HoldVoice(MusicVoice(activeMusic), false, kMusicStopSeconds);  // it goes on where it was
    return;
  }
  changeAt = Now();
  ChangeTrack();
}

void SoundManager::StopMusic() {
  changeAt = -1;
  for (int which = 0; which < kMusicVoices; ++which) {
    audio.FadeOut(MusicVoice(which), kMusicStopSeconds);
    trackOn[static_cast<size_t>(which)] = -1;
  }
}

void SoundManager::ChangeEffects(int clipNum, float volume) {
  if (!bSoundEnabled || clipNum < 0 || clipNum >= static_cast<int>(effect.size())) return;
  const double now = Now();
  if (!WithinCap(clipNum, now)) return;
  const int clip = PickClip(clipNum, now);
  if (clipNum == kBombClip) {
    audio.Play(bombEffect, clip, volume, false);
  } else {
    if (clipNum == GameSounds::kBrickHit) {
      volume *= 1.0f - kBrickHitLevelSpread * static_cast<float>(NextVariation() % 1024) / 1023.0f;
    }
    const int voice = VoiceFor(clipNum);
    audio.PlayAfter(effectSounds[static_cast<size_t>(voice)], clip, volume, StartDelay());
    effectVoices[static_cast<size_t>(voice)] = {clipNum, ++effectStarts};
  }
  // After the start: a backend that makes a clip on its first play knows its length only then.
  if (DucksTheMusic(clipNum)) DuckMusic(audio.ClipSeconds(clip));
}

bool SoundManager::WithinCap(int clipNum, double now) {
  std::deque<double>& recent =
      recentStarts[static_cast<size_t>(IsBrickSound(clipNum) ? GameSounds::kBrickHit : clipNum)];
  while (!recent.empty() && recent.front() <= now - kCapSeconds) recent.pop_front();
  if (static_cast<int>(recent.size()) >= (IsBrickSound(clipNum) ? kHitsPerCap : kOthersPerCap)) return false;
  recent.push_back(now);
  return true;
}

int SoundManager::PickClip(int clipNum, double now) {
  const GameSounds::Family family = GameSounds::FamilyOf(clipNum);
  const std::vector<int>& clips = familyClips[static_cast<size_t>(clipNum)];
  if (family.Clips() == 1) return effect[static_cast<size_t>(clipNum)];
  int& last = lastVariant[static_cast<size_t>(clipNum)];
  int variant = static_cast<int>(NextVariation() % static_cast<uint32_t>(family.variants));
  if (variant == last) variant = (variant + 1) % family.variants;
  last = variant;
  int pitch = static_cast<int>(NextVariation() % 3) - 1;
  if (IsBrickSound(clipNum)) {
    runHits = now - lastHit > kRunGapSeconds ? 1 : runHits + 1;
    lastHit = now;
    pitch += std::min(runHits / kRunHitsPerSemitone, family.highestPitch - 1);
  }
  pitch = std::clamp(pitch, family.lowestPitch, family.highestPitch);
  return clips[static_cast<size_t>(variant * family.Pitches() + pitch - family.lowestPitch)];
}

double SoundManager::StartDelay() {
  double delay = 0;
  for (int tries = 0; tries < 8; ++tries) {
    delay = kStartSpreadSeconds * static_cast<double>(NextVariation() % 4096) / 4096.0;
    bool apart = true;
    for (double other : frameDelays) apart = apart && std::abs(other - delay) >= kStartsApartSeconds;
    if (apart) break;
  }
  frameDelays.push_back(delay);
  return delay;
}

int SoundManager::VoiceFor(int clipNum) {
  effectVoices.resize(effectSounds.size());
  int ringing = 0;
  int oldest = -1;
  for (int v = 0; v < static_cast<int>(effectSounds.size()); ++v) {
    const EffectVoice& on = effectVoices[static_cast<size_t>(v)];
    if (on.clip != clipNum || !audio.IsPlaying(effectSounds[static_cast<size_t>(v)])) continue;
    ++ringing;
    if (oldest < 0 || on.start < effectVoices[static_cast<size_t>(oldest)].start) oldest = v;
  }
  if (ringing >= kSameEffectVoices) return oldest;
  const int next = soundClipCnt;
  soundClipCnt = (soundClipCnt + 1) % static_cast<int>(effectSounds.size());
  return next;
}

void SoundManager::DuckMusic(double seconds) {
  audio.RampVolume(MusicVoice(activeMusic), restLevel * kDuckedMusic, kDuckSeconds);
  unduckAt = std::max(unduckAt, Now() + std::max(seconds, kDuckSeconds));
}

void SoundManager::SetResultMusic(bool shown) {
  restLevel = shown ? kResultMusic : 1.0f;
  // A duck still holding brings the music back to the new level when it ends.
  if (unduckAt < 0) audio.RampVolume(MusicVoice(activeMusic), restLevel, kUnduckSeconds);
}

uint32_t SoundManager::NextVariation() {
  variation ^= variation << 13;
  variation ^= variation >> 17;
  variation ^= variation << 5;
  return variation;
}

void SoundManager::TapSound(int clipNum) {
  if (!bSoundEnabled || clipNum < 0 || clipNum >= static_cast<int>(tapSound.size())) return;
  audio.Play(effectSounds[kTapVoice], tapSound[static_cast<size_t>(clipNum)], 1.0f, false);
  effectVoices[kTapVoice].clip = -1;
}
