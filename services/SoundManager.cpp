#include "services/SoundManager.h"

#include "engine/audio/AudioBackend.h"
#include "engine/platform/PrefsStore.h"
#include "services/GameSounds.h"

SoundManager* SoundManager::instance = nullptr;

namespace {

// Applies the stored sound states a moment after start.
constexpr engine::CallName<SoundManager> kSoundStart{"SoundStart"};
// Starts the new track once the old one has faded out.
constexpr engine::CallName<SoundManager> kMusicChange{"MusicChange"};
// Brings the music back up after a result or an explosion.
constexpr engine::CallName<SoundManager> kMusicUnduck{"MusicUnduck"};

constexpr const char* kBgmKey = "BGMState_";
constexpr const char* kFxKey = "FXState_";
constexpr const char* kFirstKey = "SoundFirst";
constexpr int kBombClip = 20;
constexpr int kBrickHitClip = 9;
// The failed and the cleared result, the bomb booster and the explosion: the music steps back for them.
bool DucksTheMusic(int clipNum) { return clipNum == 5 || clipNum == 7 || clipNum == 12 || clipNum == kBombClip; }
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
  effect = FindClips(audio, GameSounds::kEffects, GameSounds::EffectName);
  tapSound = FindClips(audio, GameSounds::kTaps, GameSounds::TapName);
}

void SoundManager::Start() {
  Invoke(kSoundStart, kStartDelay, [this] { SoundStart(); });
}

void SoundManager::Update() {
  brickHitsThisFrame = 0;
  audio.Update();
}

void SoundManager::OnApplicationPause(bool paused) { audio.SetPaused(paused); }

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
  for (int voice : effectSounds) audio.Stop(voice);
  audio.Stop(bombEffect);
}

void SoundManager::ChangeBGM(int clipNum) {
  if (clipNum < 0 || clipNum >= static_cast<int>(bgm.size())) return;
  musicClip = bgm[clipNum];
  if (bMusicEnabled) {
    PlayMusic();
  } else {
    StopMusic();
  }
}

void SoundManager::PlayMusic() {
  if (musicClip < 0 || musicChangePending) return;  // a pending change brings in the latest track
  const int voice = musicSound[0];
  if (audio.IsPlaying(voice) && playingClip == musicClip) return;
  if (!audio.IsPlaying(voice)) {
    StartMusic();
    return;
  }
  audio.FadeOut(voice, kMusicChangeSeconds);
  playingClip = -1;
  musicChangePending = true;
  Invoke(kMusicChange, kMusicChangeSeconds, [this] {
    musicChangePending = false;
    if (bMusicEnabled) StartMusic();
  });
}

void SoundManager::StartMusic() {
  if (musicClip < 0) return;
  audio.FadeIn(musicSound[0], musicClip, restLevel, true, kMusicFadeInSeconds);
  playingClip = musicClip;
}

void SoundManager::PauseMusic() {
  if (musicChangePending) {
    StopMusic();  // the old track was on its way out; the new one starts when the music is back on
    return;
  }
  audio.HoldVoice(musicSound[0], true, kMusicStopSeconds);
}

void SoundManager::ResumeMusic() {
  if (playingClip == musicClip) audio.HoldVoice(musicSound[0], false, kMusicStopSeconds);
  PlayMusic();  // the track held is the one wanted: it goes on where it was; another is brought in
}

void SoundManager::StopMusic() {
  CancelInvoke(kMusicChange);
  musicChangePending = false;
  audio.FadeOut(musicSound[0], kMusicStopSeconds);
  playingClip = -1;
}

void SoundManager::ChangeEffects(int clipNum, float volume) {
  if (!bSoundEnabled || clipNum < 0 || clipNum >= static_cast<int>(effect.size())) return;
  if (DucksTheMusic(clipNum)) DuckMusic();
  if (clipNum == kBombClip) {
    audio.Stop(bombEffect);
    audio.Play(bombEffect, effect[clipNum], volume, false);
    return;
  }
  if (clipNum == kBrickHitClip) {
    if (brickHitsThisFrame >= kBrickHitsPerFrame) return;
    ++brickHitsThisFrame;
    volume *= BrickHitLevel();
  }
  const int voice = VoiceFor(clipNum);
  audio.Stop(effectSounds[voice]);
  audio.Play(effectSounds[voice], effect[clipNum], volume, false);
  effectVoices[static_cast<size_t>(voice)] = {clipNum, ++effectStarts};
}

int SoundManager::VoiceFor(int clipNum) {
  effectVoices.resize(effectSounds.size());
  int ringing = 0;
  int oldest = -1;
  for (int v = 0; v < static_cast<int>(effectSounds.size()); ++v) {
    const EffectVoice& on = effectVoices[static_cast<size_t>(v)];
    if (on.clip != clipNum || !audio.IsPlaying(effectSounds[v])) continue;
    ++ringing;
    if (oldest < 0 || on.start < effectVoices[static_cast<size_t>(oldest)].start) oldest = v;
  }
  if (ringing >= kSameEffectVoices) return oldest;
  const int next = soundClipCnt;
  soundClipCnt = (soundClipCnt + 1) % static_cast<int>(effectSounds.size());
  return next;
}

void SoundManager::DuckMusic() {
  audio.RampVolume(musicSound[0], kDuckedMusic, kDuckSeconds);
  CancelInvoke(kMusicUnduck);
  Invoke(kMusicUnduck, kDuckHoldSeconds, [this] { audio.RampVolume(musicSound[0], restLevel, kUnduckSeconds); });
}

void SoundManager::SetResultMusic(bool shown) {
  restLevel = shown ? kResultMusic : 1.0f;
  // A duck still holding brings the music back to the new level when it ends.
  if (!IsInvoking(kMusicUnduck)) audio.RampVolume(musicSound[0], restLevel, kUnduckSeconds);
}

uint32_t SoundManager::NextVariation() {
  variation ^= variation << 13;
  variation ^= variation >> 17;
  variation ^= variation << 5;
  return variation;
}

float SoundManager::BrickHitLevel() {
  return 1.0f - kBrickHitLevelSpread * static_cast<float>(NextVariation() % 1024) / 1023.0f;
}

void SoundManager::TapSound(int clipNum) {
  if (!bSoundEnabled || clipNum < 0 || clipNum >= static_cast<int>(tapSound.size())) return;
  audio.Play(effectSounds[kTapVoice], tapSound[clipNum], 1.0f, false);
  effectVoices[kTapVoice].clip = -1;
}
