// soundrender: writes the game's sound to WAV files, rendered offline through its own synthesis and
// voice mixing, to listen to and to measure.
//
//   soundrender --out DIR [--seconds S] [--stage-seconds T] [--seed N]
//
// DIR/clips/<name>.wav   every clip alone
// DIR/MODE/mix.wav       S seconds (60 by default) of the bot playing games of each mode from the lobby
//                        on (MODE: stage, ball100, classic, shooting), T seconds of the stage mode
//                        (240 by default: ten games or so)
// DIR/MODE/music.wav     the music voice of that run alone
// DIR/MODE/starts.csv    every start of a clip in that run; DIR/MODE/games.json the games the bot played
// DIR/changes.wav        the music through its changes: same track again, new tracks, off and on

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "core/GameMode.h"
#include "engine/core/Log.h"
#include "tools/soundrender/SoundRender.h"

int main(int argc, char** argv) {
  CLI::App app{"Renders the game's sound to WAV files"};
  std::string out;
  double seconds = 60;
  double stageSeconds = 240;
  uint64_t seed = 1;
  app.add_option("--out", out, "folder for the WAV files")->required();
  app.add_option("--seconds", seconds, "length of the bot-played mix")->check(CLI::Range(1.0, 3600.0));
  app.add_option("--stage-seconds", stageSeconds, "length of the stage mode's mix")->check(CLI::Range(1.0, 3600.0));
  app.add_option("--seed", seed, "seed of the bot's game");
  CLI11_PARSE(app, argc, argv);
  engine::Log::SetQuiet(true);
  try {
    SoundRender render(out);
    render.WriteClips();
    render.WriteMusicChanges();
    const std::pair<GameMode, const char*> modes[] = {{GameMode::STAGE, "stage"},
                                                      {GameMode::BALL100, "ball100"},
                                                      {GameMode::CLASSIC, "classic"},
                                                      {GameMode::SHOOTING, "shooting"}};
    for (const auto& [mode, folder] : modes) {
      render.WriteBotMix(mode == GameMode::STAGE ? stageSeconds : seconds, seed, mode, folder);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soundrender: %s\n", e.what());
    return 1;
  }
  std::printf("wrote the clips, changes.wav and a mix of each mode to %s\n", out.c_str());
  return 0;
}
