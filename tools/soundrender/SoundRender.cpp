#include "tools/soundrender/SoundRender.h"

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameWorld.h"
#include "app/ProductSettings.h"
#include "app/bot/AutoPlayer.h"
#include "core/GameMode.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/mixdown/MixdownAudioBackend.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TrustedClock.h"
#include "scenes/SceneContext.h"
#include "services/AnalyticsLog.h"
#include "services/GameSounds.h"
#include "services/SoundManager.h"

namespace fs = std::filesystem;

namespace {

// A preference store of the render's own, removed with it, so a render never touches a player's progress.
// Everything the store keeps beside itself goes too (its log, its backups): a backup left from the last
// render would otherwise be restored into the new one, and the bot would play on from that session's
// progress instead of a first start's.
class ScratchStore {
 public:
  explicit ScratchStore(fs::path file) : path(std::move(file)) { RemoveAll(); }
  ~ScratchStore() { RemoveAll(); }
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;

  fs::path path;

 private:
  void RemoveAll() const {
    std::error_code ignored;
    const std::string name = path.filename().string();
    for (const fs::directory_entry& entry : fs::directory_iterator(path.parent_path(), ignored)) {
      if (entry.path().filename().string().starts_with(name)) fs::remove(entry.path(), ignored);
    }
  }
};

// Runs the world and the mixdown side by side, a frame at a time, for `seconds` of game time.
void RunFor(engine::World& world, engine::MixdownAudioBackend& audio, double seconds) {
  for (double t = 0; t < seconds; t += SoundRender::kFrame) {
    // The world goes first, so a sound it starts can be mixed into the same frame.
    world.Frame(SoundRender::kFrame);
    audio.Render(SoundRender::kFrame);
  }
}

}  // namespace

SoundRender::SoundRender(fs::path outDir) : out(std::move(outDir)) { fs::create_directories(out); }

void SoundRender::WriteClips() const {
  engine::MixdownAudioBackend audio(1);
  GameSounds::Register(audio);
  fs::remove_all(out / "clips");  // no clip of an older render stays among them
  fs::create_directories(out / "clips");
  for (int id = 0; const engine::AudioClip* clip = audio.Clip(id); ++id) {
    engine::WavFile::Write(out / "clips" / (clip->name + ".wav"), *clip);
  }
}

void SoundRender::WriteBotMix(double seconds, uint64_t seed, GameMode mode, const std::string& folder) const {
  const fs::path dir = out / folder;
  fs::create_directories(dir);
  ScratchStore scratch(dir / "render-prefs.db");
  engine::PrefsStore store(scratch.path.string(), "sound render");
  engine::TrustedClock trustedClock(store);
  engine::Resources resources(engine::Resources::FindRoot(fs::read_symlink("/proc/self/exe").parent_path(),
                                                          ProductSettings::InstalledResources));
  AnalyticsLog analytics;
  engine::MixdownAudioBackend audio(SoundManager::kVoiceCount);
  audio.RecordStem({SoundManager::kMusicVoice, SoundManager::kMusicVoice + 1});

  GameWorld game(seed, FirstGame{mode, std::nullopt});
  game.CreateLastingObjects(SceneContext{&store, &trustedClock, &resources, &audio, &analytics});
  game.world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
  // The bot taps the lobby's Play button and plays on from game to game as a player would: boosters,
  // continues and all.
  engine::Node* bot = game.world.ActiveScene()->CreateNode("AutoPlayer");
  game.world.DontDestroyOnLoad(bot);
  AutoPlayer* player = bot->AddComponent<AutoPlayer>(0, 1000, seed);
  RunFor(game.world, audio, seconds);
  engine::WavFile::Write(dir / "mix.wav", audio.Recording());
  engine::WavFile::Write(dir / "music.wav", audio.Stem());
  // Every start of a clip, and how many games the bot finished, for the figures of a whole session.
  std::ofstream starts(dir / "starts.csv");
  starts << "frame,voice,clip\n";
  for (const engine::MixdownAudioBackend::StartRecord& start : audio.Starts()) {
    starts << start.frame << ',' << start.voice << ',' << audio.Clip(start.clip)->name << '\n';
  }
  std::ofstream(dir / "games.json") << player->Summary().dump(2) << '\n';
}

void SoundRender::WriteMusicChanges() const {
  ScratchStore scratch(out / "render-prefs.db");
  engine::PrefsStore store(scratch.path.string(), "sound render");
  engine::MixdownAudioBackend audio(SoundManager::kVoiceCount);
  GameSounds::Register(audio);
  engine::World world;
  engine::Scene& lasting = world.LastingScene();
  lasting.BeginBuild();
  SoundManager* sound = lasting.CreateNode("Sound")->AddComponent<SoundManager>(audio, store);
  lasting.EndBuild();
  RunFor(world, audio, 0.5);  // the stored switches are applied

  // Each number is the game time run after its step. Counting the half second above, track 1 is
  // asked for at 4.0 and 6.0 seconds and track 2 at 7.0, the music goes off at 9.0 and on at 10.0,
  // and the file ends near 13.0.
  const std::vector<std::pair<double, std::function<void()>>> steps = {
      {2.0, [&] { sound->ChangeBGM(0); }},    {1.5, [&] { sound->toggleBGM(true); }},
      {2.0, [&] { sound->ChangeBGM(1); }},    {1.0, [&] { sound->ChangeBGM(1); }},
      {2.0, [&] { sound->ChangeBGM(2); }},    {1.0, [&] { sound->toggleBGM(false); }},
      {1.5, [&] { sound->toggleBGM(true); }}, {1.5, [&] { sound->ChangeBGM(0); }},
  };
  for (const auto& [seconds, step] : steps) {
    step();
    RunFor(world, audio, seconds);
  }
  engine::WavFile::Write(out / "changes.wav", audio.Recording());
}
