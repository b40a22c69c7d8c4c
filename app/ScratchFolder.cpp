/*
 * Creates a uniquely named temporary folder and deletes it on destruction.
 */
#include "app/ScratchFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "brickvolley-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    throw std::filesystem::filesystem_error("cannot make a scratch folder", pattern,
                                            std::error_code(errno, std::generic_category()));
  }
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  // With `ec`, a failed removal is ignored; a throw from a destructor would end the program.
  std::filesystem::remove_all(path_, ec);
}
