// Fuzz target: the reader of the character-ball catalog.
#include <cstdint>

#include "data/CharacterBallData.h"
#include "tests/fuzz/TableFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TableFuzz::Rows<CharacterBallData>(data, size, 1, 24);
  return 0;
}
