// Fuzz target: the reader of the in-game reward table.
#include <cstdint>

#include "data/IngameRewardData.h"
#include "tests/fuzz/TableFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TableFuzz::Rows<IngameRewardData>(data, size, 20, SIZE_MAX);
  return 0;
}
