// manpage: writes the game's manual page, made from its command line's own options and help.
//
//   manpage --out FILE

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
  CLI::App app{"Writes brickvolley's manual page (roff) from its command line's help"};
  std::string out;
  app.add_option("--out", out, "the file to write")->required();
  CLI11_PARSE(app, argc, argv);
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file << CommandLine::ManPage();
  if (!file.flush()) {
    std::fprintf(stderr, "manpage: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
