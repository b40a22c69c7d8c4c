#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads what is left of a damaged store file. Every table page of the database, and every page image
// in its write-ahead log, is read on its own, so a page that is lost or overwritten costs only the
// records on it, and a file cut short keeps the records of its intact pages. Pages on the file's free
// list hold stale copies and are skipped. Nothing read here is trusted: the store checks each record's
// MAC before it takes it.
class PrefsSalvage {
 public:
  // One row of the store's table as it was found: the columns key, type, value and mac.
  struct Record {
    std::string key;
    int64_t type = 0;
    std::string value;
    std::string mac;
  };

  // `database` is the store file's bytes and `log` its write-ahead log's (may be empty); both must
  // outlive this object.
  PrefsSalvage(std::string_view database, std::string_view log);

  // The rows found, in page order; a page of the log stands in for the file's copy of it.
  std::vector<Record> Records() const;

 private:
  void ReadLog(std::string_view log, uint32_t pageSize, uint32_t logPageSize);
  void ReadFreeList(std::string_view database);
  void ReadLeaf(uint32_t number, std::string_view page, std::vector<Record>& records) const;
  std::optional<std::string> Payload(std::string_view page, size_t at) const;
  static std::optional<Record> Decode(std::string_view payload);

  std::map<uint32_t, std::string_view> pages;  // by page number, from 1
  std::set<uint32_t> free;
  size_t usable = 0;  // bytes of a page that hold content
};

}  // namespace engine
