// Fuzz target: the reader of the gacha's ball catalog.
#include <cstdint>

#include "data/BallData.h"
#include "tests/fuzz/TableFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TableFuzz::Rows<BallData>(data, size, 20, SIZE_MAX);
  return 0;
}
