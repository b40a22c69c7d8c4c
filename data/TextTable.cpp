/*
 * Turns table text into lines, lines into named fields and fields into integers, and words the
 * messages for what fails. Lines and fields are views into the caller's text, not copies, so that
 * text must outlive them. Failures come back as nullopt with a reason or as a note, and the caller
 * adds the table and line through Where.
 */
#include "data/TextTable.h"

#include <fmt/format.h>

#include <charconv>

std::vector<std::string_view> TextTable::SplitLines(std::string_view text) {
  constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
  // Drops one line feed only: "a\n" is one line, but "a\n\n" still ends with an empty second line.
  if (text.ends_with('\n')) text.remove_suffix(1);
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

std::optional<std::vector<std::string_view>> TextTable::Fields(std::string_view line,
                                                               std::initializer_list<const char*> names,
                                                               bool lastTakesRest, std::string& error) {
  // SplitLines has already removed the one at the line's end, so a carriage return found here lies
  // within the data.
  if (line.find('\r') != std::string_view::npos) {
    error = "carriage return inside the line: " + Quoted(line);
    return std::nullopt;
  }
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (auto name = names.begin(); name != names.end(); ++name) {
    bool last = std::next(name) == names.end();
    size_t comma = line.find(',', start);
    if (last && lastTakesRest) comma = std::string_view::npos;
    // Tells a missing field from an empty one. With two names, "a," leaves start at 2, equal to
    // the size, and gives an empty second field; "a" leaves start at 2, past its size of 1, and
    // fails.
    if (start > line.size()) {
      error = std::string("missing field '") + *name + "'";
      return std::nullopt;
    }
    if (comma == std::string_view::npos) {
      fields.push_back(line.substr(start));
      start = line.size() + 1;
    } else {
      fields.push_back(line.substr(start, comma - start));
      start = comma + 1;
    }
  }
  return fields;
}

std::optional<int> TextTable::ParseInt(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  // from_chars accepts a minus but no plus, so the plus is removed here. "+-5" keeps its plus and
  // is therefore rejected rather than read as -5.
  if (field.size() > 1 && field[0] == '+' && field[1] != '-') field.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The end check rejects trailing characters, as in "12a"; ec reports a number too large for an
  // int.
  if (ec != std::errc() || end != field.data() + field.size() || field.empty()) return std::nullopt;
  return value;
}

int TextTable::ParseIntOrZero(std::string_view field, const char* name, std::string& note) {
  std::optional<int> value = ParseInt(field);
  if (value) return *value;
  // Notes accumulate, so several bad fields of one line share one message.
  if (!note.empty()) note += "; ";
  note += std::string("field '") + name + "' is not a number, read as 0: " + Quoted(field);
  return 0;
}

std::string TextTable::Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the control
    // character test below; as unsigned they are copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      out += fmt::format("\\x{:02x}", byte);
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string TextTable::Where(std::string_view table, size_t lineIndex, std::string_view problem) {
  return std::string(table) + " line " + std::to_string(lineIndex + 1) + ": " + std::string(problem);
}
