/*
 * Parses the table of terms and answers lookups from it. Load fills texts_ with one row per term
 * and index_ with the row's number, after checks that let the lookups index rows freely.
 * currentColumn_ caches where current_ stands in languages_, so it is worked out again whenever
 * either changes. Text falls back to the first column or the term itself, while TextIn does not.
 * Listeners hear of a change of language, not of a new table.
 */
#include "engine/platform/Localization.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Gives one part more than there are separators, empty ones included: "a\t\tb" split at tabs has
// three parts. The parts point into `text` and live no longer than it does.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t begin = 0;
  while (true) {
    size_t end = text.find(separator, begin);
    parts.push_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
    if (end == std::string_view::npos) return parts;
    begin = end + 1;
  }
}

// A cell with its escapes ("\n", "\t", "\\") written out as the characters they stand for.
std::string Unescape(std::string_view cell) {
  std::string out;
  out.reserve(cell.size());
  for (size_t i = 0; i < cell.size(); ++i) {
    // Pairs are taken from left to right, so an escaped backslash followed by an n gives a
    // backslash and an n, not a line break. Other pairs and a backslash at the end stay as they
    // are.
    if (cell[i] == '\\' && i + 1 < cell.size()) {
      const char next = cell[i + 1];
      if (next == 'n' || next == 't' || next == '\\') {
        out.push_back(next == 'n' ? '\n' : next == 't' ? '\t' : '\\');
        ++i;
        continue;
      }
    }
    out.push_back(cell[i]);
  }
  return out;
}

// TextIn returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNone;

}  // namespace

bool Localization::Load(std::string_view text, std::string& error) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a spreadsheet's byte-order mark
  // Everything is built in locals and moved into the members at the end, so an error return leaves
  // the old table whole.
  std::vector<std::string> languages;
  std::vector<std::string> keys;
  std::vector<std::vector<std::string>> texts;
  std::unordered_map<std::string, size_t> index;
  size_t lineNumber = 0;
  for (std::string_view line : SplitAt(text, '\n')) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Skipped lines are counted already, so errors name the line as an editor shows it.
    if (line.empty() || line.front() == '#') continue;
    const std::vector<std::string_view> cells = SplitAt(line, '\t');
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (languages.empty()) {
      if (cells.size() < 2 || cells[0] != "Key") {
        error = where + "the first line must be \"Key\" and the languages, separated by tabs";
        return false;
      }
      for (size_t c = 1; c < cells.size(); ++c) {
        if (cells[c].empty()) {
          error = where + "language column " + std::to_string(c) + " has no name";
          return false;
        }
        languages.emplace_back(cells[c]);
      }
      continue;
    }
    // Makes each row exactly as wide as languages_; Text and TextIn index rows by column without a
    // check of their own.
    if (cells.size() != languages.size() + 1) {
      error = where + std::to_string(cells.size()) + " columns, expected " + std::to_string(languages.size() + 1);
      return false;
    }
    std::string key(cells[0]);
    if (key.empty()) {
      error = where + "the key is empty";
      return false;
    }
    // Text ends its fallback at the first column, so that one may not be empty.
    if (cells[1].empty()) {
      error = where + "\"" + key + "\" has no " + languages[0] + " text";
      return false;
    }
    // The value is the row this term is about to get in keys and texts: 0 for the first term, 1
    // for the next.
    if (!index.emplace(key, keys.size()).second) {
      error = where + "\"" + key + "\" is there twice";
      return false;
    }
    std::vector<std::string> row;
    for (size_t c = 1; c < cells.size(); ++c) row.push_back(Unescape(cells[c]));
    keys.push_back(std::move(key));
    texts.push_back(std::move(row));
  }
  if (languages.empty()) {
    error = "the table is empty";
    return false;
  }
  languages_ = std::move(languages);
  keys_ = std::move(keys);
  texts_ = std::move(texts);
  index_ = std::move(index);
  // A new table may lack other texts, so what is missing is logged afresh. The current language
  // may also have moved to another column or gone.
  logged_.clear();
  currentColumn_ = Column(current_);
  return true;
}

int Localization::Column(std::string_view language) const {
  auto it = std::find(languages_.begin(), languages_.end(), language);
  return it == languages_.end() ? -1 : static_cast<int>(it - languages_.begin());
}

void Localization::SetCurrentLanguage(std::string_view name) {
  if (name == current_) return;
  current_ = std::string(name);
  currentColumn_ = Column(current_);
  // A listener may start or stop listening (a text shown or hidden): each runs only while it listens.
  std::vector<const void*> owners;
  // Owners are listed first and looked up again before each call, because a listener may change
  // listeners_. One forgotten meanwhile is skipped, and one whose owner is new waits for the next
  // change.
  for (const auto& [owner, listener] : listeners_) owners.push_back(owner);
  for (const void* owner : owners) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [owner](const auto& l) { return l.first == owner; });
    if (it != listeners_.end()) {
      // A copy, since the listener may forget itself and so destroy the stored function while it
      // runs.
      std::function<void()> listener = it->second;
      listener();
    }
  }
}

const std::string& Localization::Text(std::string_view term) {
  auto it = index_.find(std::string(term));
  if (it == index_.end()) {
    // The tab's place keeps the kinds of entry in logged_ apart: before an unknown term, after a
    // language without a column, between language and term for a single missing text.
    if (logged_.insert("\t" + std::string(term)).second) {
      Log::Debug("Localization: no term \"" + std::string(term) + "\" in the table");
    }
    // The returned reference reads differently after the next unknown term, so a caller that keeps
    // the text must copy it.
    keyScratch_ = std::string(term);
    return keyScratch_;
  }
  const std::vector<std::string>& row = texts_[it->second];
  if (currentColumn_ >= 0 && !row[static_cast<size_t>(currentColumn_)].empty()) {
    return row[static_cast<size_t>(currentColumn_)];
  }
  if (currentColumn_ < 0) {
    // A language the table has no column for reads wholly in the first one: one line says so.
    if (logged_.insert(current_ + "\t").second) {
      Log::Debug("Localization: no " + current_ + " texts; showing " + languages_[0]);
    }
  } else if (currentColumn_ != 0 && logged_.insert(current_ + "\t" + it->first).second) {
    Log::Debug("Localization: \"" + it->first + "\" has no " + current_ + " text; showing the " + languages_[0] +
               " one");
  }
  return row[0];
}

const std::string& Localization::TextIn(std::string_view term, std::string_view language) const {
  auto it = index_.find(std::string(term));
  const int column = Column(language);
  if (it == index_.end() || column < 0) return kNone;
  return texts_[it->second][static_cast<size_t>(column)];
}

void Localization::Listen(const void* owner, std::function<void()> listener) {
  // An owner has one listener at most; a second Listen replaces the first and puts it last in the
  // order of calls.
  Forget(owner);
  listeners_.emplace_back(owner, std::move(listener));
}

void Localization::Forget(const void* owner) {
  std::erase_if(listeners_, [owner](const auto& l) { return l.first == owner; });
}

}  // namespace engine
