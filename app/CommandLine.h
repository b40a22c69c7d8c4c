#pragma once
#include <string>
#include <variant>

#include "app/AppOptions.h"

// Reads the game's command line. A wrong value ends the program with a one-line error naming the
// option and exit code 2; --help and --version print and end it with 0.
class CommandLine {
 public:
  struct Exit {
    int code;
  };
  static std::variant<AppOptions, Exit> Parse(int argc, const char* const* argv);
  // The manual page (brickvolley.6, in roff), made from the same options and help texts as --help.
  static std::string ManPage();
};
