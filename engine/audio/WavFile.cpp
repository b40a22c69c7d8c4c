/*
 * Turns clips into 16-bit WAV bytes and back. Write builds the whole file in memory with Put and
 * hands it to the stream in one go. Read loads the whole file, walks its chunks with Get, skips
 * those it does not know and returns at the first data chunk. Both scale by 32767, so a stored
 * sample comes back within one rounding step.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace {

// Lowest byte first, as WAV wants whatever the machine's own order: 44100 in 4 bytes goes out as
// 68, 172, 0, 0.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t Get(const std::vector<uint8_t>& in, size_t at, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(in[at + i]) << (8 * i);
  return value;
}

}  // namespace

void WavFile::Write(const std::filesystem::path& path, const AudioClip& clip) {
  const uint32_t channels = clip.channels == 2 ? 2 : 1;
  const uint32_t dataBytes = static_cast<uint32_t>(clip.Frames() * channels * 2);
  std::vector<uint8_t> out;
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  Put(out, 36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put(out, 16, 4);
  Put(out, 1, 2);  // integer PCM
  Put(out, channels, 2);
  Put(out, AudioClip::SampleRate, 4);
  Put(out, AudioClip::SampleRate * channels * 2, 4);
  Put(out, channels * 2, 2);
  Put(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put(out, dataBytes, 4);
  for (size_t i = 0; i < clip.Frames() * channels; ++i) {
    // clamp lets NaN through and lround has no defined result for it, so it becomes silence first.
    float s = std::isnan(clip.samples[i]) ? 0.0f : std::clamp(clip.samples[i], -1.0f, 1.0f);
    Put(out, static_cast<uint32_t>(static_cast<int16_t>(std::lround(s * 32767.0f))), 2);
  }
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

AudioClip WavFile::Read(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open " + path.string());
  const std::vector<uint8_t> in{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  auto fail = [&](const std::string& why) { return std::runtime_error(path.string() + ": " + why); };
  if (in.size() < 12 || std::memcmp(in.data(), "RIFF", 4) != 0 || std::memcmp(in.data() + 8, "WAVE", 4) != 0) {
    throw fail("not a WAV file");
  }
  int channels = 0;
  for (size_t at = 12; at + 8 <= in.size();) {
    const uint32_t size = Get(in, at + 4, 4);
    const size_t body = at + 8;
    // The loop test keeps body within the file, so this subtraction cannot wrap, and the reads
    // below stay inside the chunk.
    if (size > in.size() - body) throw fail("a chunk runs past the end of the file");
    if (std::memcmp(in.data() + at, "fmt ", 4) == 0) {
      if (size < 16 || Get(in, body, 2) != 1 || Get(in, body + 14, 2) != 16) throw fail("not 16-bit PCM");
      if (Get(in, body + 4, 4) != AudioClip::SampleRate) throw fail("not at 44100 Hz");
      channels = static_cast<int>(Get(in, body + 2, 2));
      if (channels != 1 && channels != 2) throw fail("not mono or stereo");
    } else if (std::memcmp(in.data() + at, "data", 4) == 0) {
      if (channels == 0) throw fail("the samples come before their format");
      AudioClip clip{path.stem().string(), channels, {}};
      for (size_t i = 0; i + 1 < size; i += 2) {
        clip.samples.push_back(static_cast<float>(static_cast<int16_t>(Get(in, body + i, 2))) / 32767.0f);
      }
      // Drops half a stereo frame at the end: 5 samples become 4.
      clip.samples.resize(clip.samples.size() - clip.samples.size() % static_cast<size_t>(channels));
      return clip;
    }
    // Chunks start on even offsets: one of 5 bytes with its body at 20 puts the next at 26, past a
    // padding byte.
    at = body + size + (size & 1);
  }
  throw fail("no samples");
}

}  // namespace engine
