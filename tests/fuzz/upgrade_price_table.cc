// Fuzz target: the reader of the upgrade price tables.
#include <cstdint>
#include <cstdlib>

#include "data/DataManager.h"
#include "tests/fuzz/TableFuzz.h"

// Aborts unless the text yields exactly upgradePriceCount prices, all above zero, or is refused
// with a well-formed message.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<int> prices;
  std::string error;
  if (DataManager::ParsePriceTable("Prices", TableFuzz::Text(data, size), prices, error)) {
    if (prices.size() != DataManager::upgradePriceCount) std::abort();
    for (int price : prices) {
      if (price <= 0) std::abort();
    }
  } else {
    // Must repeat the name passed to the parser: CheckError aborts unless the message starts with
    // it.
    TableFuzz::CheckError("Prices", error);
  }
  return 0;
}
