#include "engine/platform/SystemLocale.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

std::string SystemLocale::Preferred() {
  std::string found;
  // SDL asks the desktop (and reads the same variables on Linux); it needs no SDL_Init.
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) {
      found = locales[0].language;
      if (locales[0].country) found += std::string("_") + locales[0].country;
    }
    SDL_free(locales);
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (!found.empty()) break;
    if (const char* value = std::getenv(variable); value && *value) found = value;
  }
  if (found == "C" || found.rfind("C.", 0) == 0 || found == "POSIX") return {};
  return found;
}

}  // namespace engine
