#include <cstdio>

// The game's entry point; the command line and the main loop arrive with the platform layer.
int main() {
  std::printf("brickvolley %s\n", BV_VERSION);
  return 0;
}
