#pragma once
#include <filesystem>

#include "engine/audio/AudioClip.h"

namespace engine {

// Clips as 16-bit PCM WAV files at AudioClip::SampleRate, the format every sound tool opens.
class WavFile {
 public:
  // Writes the clip (samples clipped to -1..1); throws std::runtime_error when the file cannot be written.
  static void Write(const std::filesystem::path& path, const AudioClip& clip);
  // Reads a 16-bit PCM WAV file of one or two channels at AudioClip::SampleRate, named after the file;
  // throws std::runtime_error naming the file and the fault for anything else.
  static AudioClip Read(const std::filesystem::path& path);
};

}  // namespace engine
