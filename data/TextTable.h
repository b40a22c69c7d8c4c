#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

// The rules shared by the game's shipped comma-separated tables: lines end at a line feed, fields are
// separated by commas, integers are decimal. What ordinary editors add is accepted: a byte-order mark,
// CRLF line ends and a final line feed. Parsers report a broken line through `error`, a text naming the
// field, which the table's owner prefixes with the table and line; a field read as 0 by a table's rule
// is noted in `note`, which ParseRows logs with the table and line.
class TextTable {
 public:
  // The lines of `text`, split at each line feed, without a leading byte-order mark, without the
  // carriage return of a CRLF line end, and without the empty line after a final line feed. An empty
  // text is one empty line, so it never passes as a complete table.
  static std::vector<std::string_view> SplitLines(std::string_view text);

  // Splits a line into the named fields. With `lastTakesRest` the last field runs to the end of the
  // line, commas included; otherwise fields after the named ones are ignored. A line with fewer fields
  // or with a carriage return inside gives nullopt and the reason in `error`.
  static std::optional<std::vector<std::string_view>> Fields(std::string_view line,
                                                             std::initializer_list<const char*> names,
                                                             bool lastTakesRest, std::string& error);

  // A decimal integer (optional sign, surrounding spaces allowed), or nullopt when it is not one or
  // does not fit an int.
  static std::optional<int> ParseInt(std::string_view field);
  // ParseInt, with 0 for a field that does not parse; that 0 is added to `note`, naming the field.
  static int ParseIntOrZero(std::string_view field, const char* name, std::string& note);

  // `text` in double quotes, with control characters written out ("\r", "\t", "\x1b") so that a
  // message shows what an editor hides.
  static std::string Quoted(std::string_view text);

  // "<table> line <n>: <problem>", with n counted from 1 as editors show it.
  static std::string Where(std::string_view table, size_t lineIndex, std::string_view problem);

  // Parses every line of `text` with Row::FromLine into `rows` (left unchanged on failure). A table
  // with fewer than `minRows` or more than `maxRows` lines, or with a broken line, gives false and
  // `error` naming the table, the line and the field. Fields read as 0 are logged, one line each.
  template <class Row>
  static bool ParseRows(std::string_view table, std::string_view text, size_t minRows, size_t maxRows,
                        std::vector<Row>& rows, std::string& error) {
    auto lines = SplitLines(text);
    if (lines.size() < minRows || lines.size() > maxRows) {
      error =
          std::string(table) + ": " + std::to_string(lines.size()) + " lines, expected " +
          (minRows == maxRows ? std::to_string(minRows) : std::to_string(minRows) + " to " + std::to_string(maxRows));
      return false;
    }
    std::vector<Row> parsed;
    parsed.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      std::string problem, note;
      auto row = Row::FromLine(lines[i], problem, note);
      if (!row) {
        error = Where(table, i, problem);
        return false;
      }
      if (!note.empty()) engine::Log::Debug(Where(table, i, note));
      parsed.push_back(std::move(*row));
    }
    rows = std::move(parsed);
    return true;
  }
};
