#pragma once
#include <string>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/World.h"
#include "services/GameSounds.h"
#include "services/SoundManager.h"

// Registers a short tone under every sound name, so tests can see what played without paying for
// the full synthesis.
inline void AddStandInSounds(engine::AudioBackend& audio) {
  auto add = [&](const std::string& name) {
    audio.AddClip(
        engine::ClipSynth::ToClip(name, engine::ClipSynth::Tone(engine::ClipSynth::Wave::Sine, 440, 440, 0.05)));
  };
  for (int i = 0; i < GameSounds::kEffects; ++i) {
    for (int clip = 0; clip < GameSounds::FamilyOf(i).Clips(); ++clip) add(GameSounds::EffectName(i, clip));
  }
  for (int i = 0; i < GameSounds::kTaps; ++i) add(GameSounds::TapName(i));
  for (int i = 0; i < GameSounds::kMusicTracks; ++i) add(GameSounds::MusicName(i));
}

// The run's sound front end on stand-in sounds, in the lasting scene (before the lasting objects,
// which then keep it).
inline void AddStandInSoundManager(engine::World& world, engine::AudioBackend& audio, engine::PrefsStore& store) {
  AddStandInSounds(audio);
  engine::Scene& lasting = world.LastingScene();
  engine::Node* sound = lasting.CreateNode("Sound");
  lasting.BeginBuild();
  sound->AddComponent<SoundManager>(audio, store);
  lasting.EndBuild();
}
