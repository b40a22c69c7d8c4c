#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// The localization service: a table of terms, each with its text in every language the table has a
// column for, looked up in the current language. A term whose text is missing in the current
// language reads as its text in the table's first language (English), logged once per term and
// language; a term the table does not hold reads as itself, logged once.
class Localization {
 public:
  // Reads a tab-separated table: a header line "Key" followed by one column per language (named as
  // the game names languages, "English", "Korean", …), then one line a term: its key and its texts.
  // In a text "\n" stands for a line break and "\t" for a tab. Blank lines and lines starting with
  // '#' are comments. False with `error` ("line N: …", counted from 1) on a broken table — a line
  // with another count of columns, a key held twice, a term without a first-language text — and the
  // table is left as it was.
  bool Load(std::string_view text, std::string& error);

  // The languages of the table's columns, the first one first.
  const std::vector<std::string>& Languages() const { return languages_; }
  // Every term, in the table's order.
  const std::vector<std::string>& Terms() const { return keys_; }
  bool HasTerm(std::string_view term) const { return index_.count(std::string(term)) != 0; }

  // Sets the current language by name; a name the table has no column for is kept as it is (its
  // terms read in the first language). Tells every listener when the name changes.
  void SetCurrentLanguage(std::string_view name);
  const std::string& CurrentLanguage() const { return current_; }

  // The term's text in the current language (see the class comment for what is missing).
  const std::string& Text(std::string_view term);
  // The term's text in `language` as the table holds it, empty when the table holds none.
  const std::string& TextIn(std::string_view term, std::string_view language) const;

  // `listener` runs after each change of the current language, until Forget(owner).
  void Listen(const void* owner, std::function<void()> listener);
  void Forget(const void* owner);

 private:
  int Column(std::string_view language) const;

  std::vector<std::string> languages_;
  std::vector<std::string> keys_;
  std::vector<std::vector<std::string>> texts_;  // per term, per language column
  std::unordered_map<std::string, size_t> index_;
  std::string current_;
  int currentColumn_ = -1;
  std::unordered_set<std::string> logged_;  // "language\tterm" of each missing text logged
  std::string keyScratch_;                  // an unknown term, read as itself
  std::vector<std::pair<const void*, std::function<void()>>> listeners_;
};

}  // namespace engine
