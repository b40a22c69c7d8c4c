#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/TempDir.h"

// The game as installed in a folder of its own: the program beside a copy of the shipped resources,
// which a test may then damage, and a data folder for its saved progress.
struct GameCopy {
  TempDir dir;
  std::filesystem::path program = dir.Path() / "brickvolley";
  std::filesystem::path resources = dir.Path() / "resources";
  std::filesystem::path data = dir.Path() / "data";

  GameCopy() {
    std::error_code linked;
    std::filesystem::create_hard_link(BuiltProgram("brickvolley"), program, linked);
    if (linked) std::filesystem::copy_file(BuiltProgram("brickvolley"), program);
    std::filesystem::copy(std::string(BV_SOURCE_DIR) + "/resources", resources,
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(data);
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(resources / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(resources / name, std::ios::binary) << text;
  }
};
