// iconrender: paints the game's icon at every size of the desktop's icon theme.
//
//   iconrender --out DIR
//
// DIR/hicolor/NxN/apps/brickvolley.png   for each size N

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/iconrender/AppIcon.h"

int main(int argc, char** argv) {
  CLI::App app{"Paints the game's icon for the desktop's icon theme"};
  std::string out;
  app.add_option("--out", out, "folder to hold the hicolor theme's folders")->required();
  CLI11_PARSE(app, argc, argv);
  for (int size : AppIcon::kSizes) {
    const std::string edge = std::to_string(size);
    std::filesystem::path dir = std::filesystem::path(out) / "hicolor" / (edge + "x" + edge) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !AppIcon::Paint(size).WritePng((dir / "brickvolley.png").string())) {
      std::fprintf(stderr, "iconrender: cannot write the %dx%d icon under %s\n", size, size, out.c_str());
      return 1;
    }
  }
  return 0;
}
