#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A file's bytes, read or written whole, for tests that damage files as a disk or a player would.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
