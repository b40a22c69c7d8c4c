#pragma once
#include <string>

namespace engine {

// Opens web links (store page, privacy policy) in the desktop's browser.
class OpenUrl {
 public:
  // Starts the browser on an http:// or https:// URL and returns at once; false when the URL is
  // refused (another scheme, spaces or control characters). Headless, it only logs the URL.
  static bool Open(const std::string& url);
  // Headless runs (bots, tests) never start a browser.
  static void SetHeadless(bool headless);
  static bool IsAcceptable(const std::string& url);
};

}  // namespace engine
