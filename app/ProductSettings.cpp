/*
 * Combines the fixed settings with the environment: a variable can replace the store key or turn a
 * developer's run on.
 */
#include "app/ProductSettings.h"

#include <cstdlib>
#include <string_view>

#include "engine/platform/PrefsStore.h"

bool ProductSettings::Development(bool asked) {
  const char* value = std::getenv(DevelopmentVariable);
  return asked || (value && std::string_view(value) == "1");
}

std::string ProductSettings::StoreKey() {
  return engine::PrefsStore::KeyFromSettings(StoreKeyVariable, DefaultStoreKey);
}
