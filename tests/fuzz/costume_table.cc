// Fuzz target: the reader of the costume table.
#include <cstdint>

#include "data/CostumeData.h"
#include "tests/fuzz/TableFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TableFuzz::Rows<CostumeData>(data, size, 1, 24);
  return 0;
}
