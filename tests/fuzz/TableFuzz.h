#pragma once
// What every fuzz target of a shipped table checks: the reader either takes the text, with a number of
// rows inside the table's bounds, or refuses it with a message naming the table and showing no raw
// control character (an editor's invisible bytes are written out).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/TextTable.h"
#include "engine/core/Log.h"

class TableFuzz {
 public:
  static std::string_view Text(const uint8_t* data, size_t size) {
    engine::Log::SetQuiet(true);
    return std::string_view(reinterpret_cast<const char*>(data), size);
  }

  static void CheckError(std::string_view table, const std::string& error) {
    if (error.rfind(table, 0) != 0) std::abort();
    for (char c : error) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
    }
  }

  template <class Row>
  static void Rows(const uint8_t* data, size_t size, size_t minRows, size_t maxRows) {
    const char* table = "Table";
    std::vector<Row> rows;
    std::string error;
    if (TextTable::ParseRows(table, Text(data, size), minRows, maxRows, rows, error)) {
      if (!error.empty() || rows.size() < minRows || rows.size() > maxRows) std::abort();
    } else {
      CheckError(table, error);
      if (!rows.empty()) std::abort();
    }
  }
};
