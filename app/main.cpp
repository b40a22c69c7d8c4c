#include <variant>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
  auto parsed = CommandLine::Parse(argc, argv);
  if (auto* exit = std::get_if<CommandLine::Exit>(&parsed)) return exit->code;
  return GameApp(std::get<AppOptions>(parsed)).Run();
}
