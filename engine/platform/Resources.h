#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The game's text resources (stage layouts, block colours, tables) by name from the resources folder.
// A name is relative, '/'-separated, made of letters, digits, '_', '-' and '.'; the file may carry
// no extension, ".json", ".txt" or ".tsv". Names that could leave the folder are refused and logged.
class Resources {
 public:
  explicit Resources(std::filesystem::path root);
  // exeDir/resources when it exists, else exeDir/../`installed` (the installed tree, e.g.
  // "share/<game>/resources"); the first one when neither exists.
  static std::filesystem::path FindRoot(const std::filesystem::path& exeDir, const std::filesystem::path& installed);

  // The whole file for `name` (e.g. "NewMapData/Stage/12"), or nullopt when it is refused or missing.
  std::optional<std::string> LoadText(std::string_view name) const;
  bool Exists(std::string_view name) const;
  const std::filesystem::path& Root() const { return root; }

 private:
  // The file for `name` inside the root after following links, or nullopt.
  std::optional<std::filesystem::path> Resolve(std::string_view name) const;

  std::filesystem::path root;  // canonical when the folder exists
};

}  // namespace engine
