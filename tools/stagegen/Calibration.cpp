/*
 * Keeps the calibration table as rows in memory and moves it to and from a CSV file. Read returns
 * an empty string on success and otherwise a message that names the file; the rows are replaced
 * only once every line has passed, so a failed read leaves them as they were. Find and Row look
 * rows up by file name, which Read requires to be unique.
 */
#include "tools/stagegen/Calibration.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// Read compares this line exactly, so changing a column also means changing the count below and
// the cell positions in Read and Write.
constexpr const char* header =
    "file,hit_scale,tries,skilled_clear,random_clear,skilled_q20,skilled_q50,skilled_q80,random_q20,random_q50,"
    "random_q80,star1,star2,star3";
constexpr size_t columns = 14;

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  // getline gives no cell after a final comma: "a,b," yields two, and this adds the empty third.
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

template <typename T>
bool Parse(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole cell must be used up: "12x" stops at the x and is refused, as is an empty cell.
  return ec == std::errc() && ptr == end;
}

bool ValidFile(const std::string& name) {
  for (const char* folder : {"Stage/", "Ball/"}) {
    const std::string prefix = folder;
    int number = 0;
    if (name.rfind(prefix, 0) == 0 && Parse(name.substr(prefix.size()), number) && number >= 1) return true;
  }
  return false;
}

// Four decimals are kept, so 1.23456 is written as 1.2346 and reads back as that.
std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

}  // namespace

std::string Calibration::Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return file.string() + ": cannot be read";
  std::string line;
  if (!std::getline(in, line) || line != header) return file.string() + ":1: not a calibration header";
  std::vector<CalibrationRow> read;
  for (int number = 2; std::getline(in, line); ++number) {
    const std::string where = file.string() + ":" + std::to_string(number) + ": ";
    std::vector<std::string> cells = Split(line);
    if (cells.size() != columns) return where + "expected " + std::to_string(columns) + " fields";
    CalibrationRow row;
    row.file = cells[0];
    bool ok = ValidFile(row.file) && Parse(cells[1], row.hitScale) && Parse(cells[2], row.tries) &&
              Parse(cells[3], row.skilledClear) && Parse(cells[4], row.randomClear);
    for (size_t i = 0; i < 3 && ok; ++i) {
      // Pass i = 1 takes cells 6, 9 and 12, which are skilled_q50, random_q50 and star2.
      ok = Parse(cells[5 + i], row.skilledScore[i]) && Parse(cells[8 + i], row.randomScore[i]) &&
           Parse(cells[11 + i], row.stars[i]);
    }
    if (!ok) return where + "a field does not read";
    // The scale test is negated so that NaN, which is not greater than 0, is refused too.
    if (!(row.hitScale > 0 && std::isfinite(row.hitScale)) || row.tries < 0 || row.skilledClear < 0 ||
        row.skilledClear > 1 || row.randomClear < 0 || row.randomClear > 1)
      return where + "a value is out of range";
    if (std::any_of(read.begin(), read.end(), [&](const CalibrationRow& r) { return r.file == row.file; }))
      return where + row.file + " is listed twice";
    read.push_back(row);
  }
  rows = std::move(read);
  return {};
}

bool Calibration::Write(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << header << '\n';
  for (const CalibrationRow& r : rows) {
    out << r.file << ',' << Fixed(r.hitScale) << ',' << r.tries << ',' << Fixed(r.skilledClear) << ','
        << Fixed(r.randomClear);
    for (const auto* values : {&r.skilledScore, &r.randomScore, &r.stars}) {
      for (int v : *values) out << ',' << v;
    }
    out << '\n';
  }
  return static_cast<bool>(out);
}

const CalibrationRow* Calibration::Find(const std::string& file) const {
  auto it = std::find_if(rows.begin(), rows.end(), [&](const CalibrationRow& r) { return r.file == file; });
  return it == rows.end() ? nullptr : &*it;
}

CalibrationRow& Calibration::Row(const std::string& file) {
  auto it = std::find_if(rows.begin(), rows.end(), [&](const CalibrationRow& r) { return r.file == file; });
  if (it != rows.end()) return *it;
  // Adding a row may move the others in memory, so references from Row and pointers from Find must
  // not be kept across this.
  rows.push_back(CalibrationRow{file});
  return rows.back();
}
