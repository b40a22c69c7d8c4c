#include <SDL.h>

#include <variant>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
  auto parsed = CommandLine::Parse(argc, argv);
  if (auto* exit = std::get_if<CommandLine::Exit>(&parsed)) return exit->code;
  const int code = GameApp(std::get<AppOptions>(parsed)).Run();
  // Whatever way the run ended, SDL gives back what it opened on the way (its D-Bus connection too).
  SDL_Quit();
  return code;
}
