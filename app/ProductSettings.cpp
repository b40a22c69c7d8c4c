#include "app/ProductSettings.h"

#include "engine/platform/PrefsStore.h"

std::string ProductSettings::StoreKey() {
  return engine::PrefsStore::KeyFromSettings(StoreKeyVariable, DefaultStoreKey);
}
