// Fuzz target: the stage file reader. Any input is either refused with a problem or gives a
// playable description that writes back to text the reader takes again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/MapDataList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto map = MapDataList::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!map) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!error.empty() || !map->Check().empty()) std::abort();
  const std::string text = map->ToJson();
  auto again = MapDataList::FromJson(text, error);
  if (!again || again->ToJson() != text) std::abort();
  (void)map->LineCount(true);
  return 0;
}
