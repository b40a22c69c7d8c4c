#include "engine/audio/sdl/AlsaMessages.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {

using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetErrorHandler = int (*)(ErrorHandler);

std::string lastHeldBack;
int heldBackLines = 0;

void TakeLine(const char*, int, const char*, int, const char* fmt, ...) {
  ++heldBackLines;
  char text[256];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  lastHeldBack = text;
}

}  // namespace

void AlsaMessages::TakeIn() {
  // SDL opens the same library by this name when it tries ALSA; the handle stays open for it.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(TakeLine);
}

std::string AlsaMessages::Summary() {
  if (heldBackLines == 0) return {};
  return "ALSA: " + lastHeldBack + " (" + std::to_string(heldBackLines) + (heldBackLines == 1 ? " line" : " lines") +
         " held back)";
}

}  // namespace engine
