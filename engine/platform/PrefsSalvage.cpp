#include "engine/platform/PrefsSalvage.h"

namespace engine {

namespace {

constexpr std::string_view FileMagic{"SQLite format 3\0", 16};
constexpr size_t FileHeaderSize = 100;
constexpr size_t LogHeaderSize = 32;
constexpr size_t LogFrameHeaderSize = 24;
constexpr uint32_t DefaultPageSize = 4096;
constexpr unsigned char TableLeafPage = 0x0D;

uint32_t ReadBig(std::string_view bytes, size_t at, size_t width) {
  uint32_t v = 0;
  for (size_t i = 0; i < width; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

bool IsPageSize(uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

// The file format's variable-length integer at `at`, which moves past it: up to nine bytes, big-endian,
// seven bits a byte but the ninth, which gives all eight. Nullopt when it runs past the end.
std::optional<uint64_t> ReadVarint(std::string_view bytes, size_t& at) {
  uint64_t v = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= bytes.size()) return std::nullopt;
    auto byte = static_cast<unsigned char>(bytes[at++]);
    if (i == 8) return v << 8 | byte;
    v = v << 7 | (byte & 0x7f);
    if (!(byte & 0x80)) return v;
  }
  return v;
}

// `n` bytes at `at`, which moves past them; nullopt when they run past the end.
std::optional<std::string_view> Take(std::string_view bytes, size_t& at, size_t n) {
  if (at > bytes.size() || bytes.size() - at < n) return std::nullopt;
  std::string_view out = bytes.substr(at, n);
  at += n;
  return out;
}

// Bytes of a column of serial type `serial`, or nullopt for a type no table of the store holds.
std::optional<size_t> ColumnSize(uint64_t serial) {
  static constexpr size_t intSizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
  if (serial <= 9) return intSizes[serial];
  if (serial >= 12) return static_cast<size_t>((serial - 12) / 2);
  return std::nullopt;
}

}  // namespace

PrefsSalvage::PrefsSalvage(std::string_view database, std::string_view log) {
  uint32_t pageSize = 0;
  unsigned reserved = 0;
  if (database.size() >= FileHeaderSize && database.substr(0, FileMagic.size()) == FileMagic) {
    uint32_t stored = ReadBig(database, 16, 2);
    pageSize = stored == 1 ? 65536 : stored;
    reserved = static_cast<unsigned char>(database[20]);
  }
  uint32_t logPageSize = log.size() >= LogHeaderSize ? ReadBig(log, 8, 4) : 0;
  if (!IsPageSize(pageSize)) pageSize = IsPageSize(logPageSize) ? logPageSize : DefaultPageSize;
  if (reserved >= pageSize - 480) reserved = 0;
  usable = pageSize - reserved;

  // A cut-off last page is kept: the cells that still lie inside it read as well as any.
  uint32_t number = 1;
  for (size_t at = 0; at < database.size(); at += pageSize) pages[number++] = database.substr(at, pageSize);
  ReadLog(log, pageSize, logPageSize);
  ReadFreeList(database);
}

std::vector<PrefsSalvage::Record> PrefsSalvage::Records() const {
  std::vector<Record> records;
  for (const auto& [number, page] : pages) {
    if (!free.contains(number)) ReadLeaf(number, page, records);
  }
  return records;
}

// Page images from frames of the log's current generation (their salts match the header's); a later
// frame of a page replaces an earlier one and the file's own copy.
void PrefsSalvage::ReadLog(std::string_view log, uint32_t pageSize, uint32_t logPageSize) {
  if (log.size() < LogHeaderSize || logPageSize != pageSize) return;
  uint32_t magic = ReadBig(log, 0, 4);
  if (magic != 0x377f0682 && magic != 0x377f0683) return;
  const std::string_view salts = log.substr(16, 8);
  for (size_t at = LogHeaderSize; log.size() - at >= LogFrameHeaderSize + pageSize;
       at += LogFrameHeaderSize + pageSize) {
    uint32_t number = ReadBig(log, at, 4);
    if (number == 0 || log.substr(at + 8, 8) != salts) continue;
    pages[number] = log.substr(at + LogFrameHeaderSize, pageSize);
  }
}

// The free list as far as it still reads; a damaged list frees nothing more.
void PrefsSalvage::ReadFreeList(std::string_view database) {
  if (database.size() < FileHeaderSize || database.substr(0, FileMagic.size()) != FileMagic) return;
  uint32_t trunk = ReadBig(database, 32, 4);
  for (size_t hops = 0; trunk != 0 && hops < pages.size() && !free.contains(trunk); ++hops) {
    auto page = pages.find(trunk);
    if (page == pages.end() || page->second.size() < 8) return;
    free.insert(trunk);
    std::string_view bytes = page->second;
    uint32_t count = ReadBig(bytes, 4, 4);
    for (uint32_t i = 0; i < count && 8 + 4 * (size_t{i} + 1) <= bytes.size(); ++i) {
      free.insert(ReadBig(bytes, 8 + 4 * size_t{i}, 4));
    }
    trunk = ReadBig(bytes, 0, 4);
  }
}

void PrefsSalvage::ReadLeaf(uint32_t number, std::string_view page, std::vector<Record>& records) const {
  const size_t header = number == 1 ? FileHeaderSize : 0;
  if (page.size() < header + 8 || static_cast<unsigned char>(page[header]) != TableLeafPage) return;
  const uint32_t cells = ReadBig(page, header + 3, 2);
  for (uint32_t i = 0; i < cells; ++i) {
    size_t pointerAt = header + 8 + 2 * size_t{i};
    if (pointerAt + 2 > page.size()) return;
    std::optional<std::string> payload = Payload(page, ReadBig(page, pointerAt, 2));
    if (!payload) continue;
    if (std::optional<Record> record = Decode(*payload)) records.push_back(std::move(*record));
  }
}

// The whole payload of the cell at `at`, following its overflow pages; nullopt when any part is lost.
std::optional<std::string> PrefsSalvage::Payload(std::string_view page, size_t at) const {
  std::optional<uint64_t> size = ReadVarint(page, at);
  if (!size || !ReadVarint(page, at) || *size > uint64_t{usable} * (pages.size() + 1)) return std::nullopt;
  const size_t total = static_cast<size_t>(*size);
  // How much of the payload stays on the leaf page, as the file format fixes it.
  const size_t maxLocal = usable - 35, minLocal = (usable - 12) * 32 / 255 - 23;
  size_t local = total;
  if (total > maxLocal) {
    local = minLocal + (total - minLocal) % (usable - 4);
    if (local > maxLocal) local = minLocal;
  }
  std::optional<std::string_view> onPage = Take(page, at, local);
  if (!onPage) return std::nullopt;
  std::string payload(*onPage);
  if (local == total) return payload;
  std::optional<std::string_view> next = Take(page, at, 4);
  if (!next) return std::nullopt;
  uint32_t overflow = ReadBig(*next, 0, 4);
  for (size_t hops = 0; payload.size() < total; ++hops) {
    auto found = pages.find(overflow);
    if (hops > pages.size() || found == pages.end() || found->second.size() < usable) return std::nullopt;
    payload.append(found->second.substr(4, std::min<size_t>(usable - 4, total - payload.size())));
    overflow = ReadBig(found->second, 0, 4);
  }
  return payload;
}

// A row of the store's table: a text key, an integer type and two blobs (an empty value may be NULL).
// Rows of other tables and of indexes have other columns and give nullopt.
std::optional<PrefsSalvage::Record> PrefsSalvage::Decode(std::string_view payload) {
  size_t at = 0;
  std::optional<uint64_t> headerSize = ReadVarint(payload, at);
  if (!headerSize || *headerSize > payload.size()) return std::nullopt;
  std::vector<uint64_t> serials;
  while (at < *headerSize) {
    std::optional<uint64_t> serial = ReadVarint(payload, at);
    if (!serial || serials.size() == 4) return std::nullopt;
    serials.push_back(*serial);
  }
  if (serials.size() != 4 || at != *headerSize) return std::nullopt;
  const bool keyIsText = serials[0] >= 13 && serials[0] % 2 == 1;
  const bool typeIsInt = (serials[1] >= 1 && serials[1] <= 6) || serials[1] == 8 || serials[1] == 9;
  auto isBlob = [](uint64_t serial) { return serial >= 12 && serial % 2 == 0; };
  if (!keyIsText || !typeIsInt || !(isBlob(serials[2]) || serials[2] == 0) || !isBlob(serials[3])) {
    return std::nullopt;
  }
  std::string_view columns[4];
  for (size_t i = 0; i < 4; ++i) {
    std::optional<std::string_view> column = Take(payload, at, *ColumnSize(serials[i]));
    if (!column) return std::nullopt;
    columns[i] = *column;
  }
  Record record{std::string(columns[0]), 0, std::string(columns[2]), std::string(columns[3])};
  if (serials[1] == 9) {
    record.type = 1;
  } else if (serials[1] != 8) {
    // Big-endian two's complement of 1 to 8 bytes.
    uint64_t v = static_cast<unsigned char>(columns[1][0]) & 0x80 ? ~uint64_t{0} : 0;
    for (char c : columns[1]) v = v << 8 | static_cast<unsigned char>(c);
    record.type = static_cast<int64_t>(v);
  }
  return record;
}

}  // namespace engine
