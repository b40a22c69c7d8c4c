#pragma once
#include <string>

namespace engine {

// The language the person at this machine reads: SDL's first preferred locale ("ko_KR", "ja"), or,
// when SDL gives none, the first of LC_ALL, LC_MESSAGES and LANG that is set ("de_DE.UTF-8"); empty
// when none is, or for the "C" and "POSIX" locales that name no language.
class SystemLocale {
 public:
  static std::string Preferred();
};

}  // namespace engine
