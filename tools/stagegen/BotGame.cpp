/*
 * Turns one bot's try at a stage file into a fixed seed, the command line that plays it and a
 * printable name. The arguments and the name both take their seed from Seed, so a printed seed is
 * the one the game was given.
 */
#include "tools/stagegen/BotGame.h"

#include <stdexcept>

#include "tools/stagegen/StageGenerator.h"

int BotGame::FileIndex(const std::string& file) {
  const size_t slash = file.find('/');
  if (slash == std::string::npos) throw std::invalid_argument("not a stage file: " + file);
  const int number = std::stoi(file.substr(slash + 1));
  return IsBallLayout(file) ? StageGenerator::stageCount + number : number;
}

uint64_t BotGame::Seed() const {
  // Tries below 100 cannot run into the next file's seeds. The first random try at Ball/3 gives
  // 20,000,000 + 100,300 = 20,100,300.
  return 10'000'000ull * static_cast<uint64_t>(bot) + 100ull * static_cast<uint64_t>(FileIndex(file)) +
         static_cast<uint64_t>(attempt);
}

std::vector<std::string> BotGame::Arguments(const std::filesystem::path& dataDir) const {
  std::vector<std::string> args{"--headless", "--data-dir", dataDir.string()};
  if (IsBallLayout(file)) {
    args.insert(args.end(), {"--autoplay", "ball100"});
  } else {
    args.insert(args.end(), {"--autoplay", "stage", "--stage", file.substr(file.find('/') + 1)});
  }
  args.insert(args.end(),
              {"--games", "1", "--seed", std::to_string(Seed()), "--bot", BotName(bot), "--bot-boosters", "off"});
  return args;
}

std::string BotGame::Name() const { return file + " (" + BotName(bot) + " bot, seed " + std::to_string(Seed()) + ")"; }
