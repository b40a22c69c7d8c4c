/*
 * Loads the recorded games of the current program into a map keyed by layout digest and seed,
 * answers lookups from that map and appends new games to the file. Lines of another program stay
 * in the file but are not loaded.
 */
#include "tools/stagegen/GameCache.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// FNV-1a, 64 bits.
uint64_t Fnv(const char* data, size_t size, uint64_t hash = 0xcbf29ce484222325ull) {
  for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<uint8_t>(data[i])) * 0x100000001b3ull;
  return hash;
}

}  // namespace

uint64_t GameCache::Digest(const std::string& text) { return Fnv(text.data(), text.size()); }

GameCache::GameCache(std::filesystem::path file, const std::filesystem::path& program) : file_(std::move(file)) {
  std::ifstream binary(program, std::ios::binary);
  program_ = Digest({std::istreambuf_iterator<char>(binary), std::istreambuf_iterator<char>()});
  std::ifstream in(file_);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    uint64_t made = 0, layout = 0, seed = 0;
    int cleared = 0;
    GameOutcome outcome;
    // Both digests are hexadecimal and the rest decimal, so Add must write the same order and
    // bases.
    if (fields >> std::hex >> made >> layout >> std::dec >> seed >> cleared >> outcome.score >> outcome.stars &&
        made == program_ && (cleared == 0 || cleared == 1)) {
      outcome.cleared = cleared == 1;
      // When a key occurs twice, the later line wins.
      games_[{layout, seed}] = outcome;
    }
  }
}

std::optional<GameOutcome> GameCache::Find(uint64_t layout, uint64_t seed) const {
  auto it = games_.find({layout, seed});
  if (it == games_.end()) return std::nullopt;
  return it->second;
}

bool GameCache::Add(uint64_t layout, uint64_t seed, const GameOutcome& outcome) {
  // The map takes the game first, so Find knows it even if the file cannot be opened.
  games_[{layout, seed}] = outcome;
  std::ofstream out(file_, std::ios::app);
  out << std::hex << program_ << ' ' << layout << ' ' << std::dec << seed << ' ' << outcome.cleared << ' '
      << outcome.score << ' ' << outcome.stars << '\n';
  return static_cast<bool>(out);
}
