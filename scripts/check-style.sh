#!/usr/bin/env bash
# Fails, naming the files, when a tracked C++ file is not laid out as .clang-format says, when a file
# of the engine includes a header of the game (the engine knows nothing of the game), when a file
# includes a header of a folder above its own (the folder order below), or when a text a player sees
# is written in the code instead of the localization table.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "check-style: clang-format is not installed (scripts/install-deps.sh test installs it)" >&2
  exit 1
fi
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "check-style: needs a git checkout (it checks the tracked files)" >&2
  exit 1
fi
failed=0

# clang-format exits non-zero on every file it would change; the files come from its messages.
unformatted=$({ git ls-files -z -- '*.h' '*.cpp' '*.cc' | xargs -0 -r -P 6 -n 25 clang-format --dry-run --Werror 2>&1 || true; } |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [[ -n "$unformatted" ]]; then
  echo "check-style: these files are not clang-formatted (run clang-format -i on them):" >&2
  sed 's/^/  /' <<<"$unformatted" >&2
  failed=1
fi

# Quoted includes in the engine name engine headers; angle includes name libraries, never a game folder.
game_includes=$(git grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*("|<(core|play|data|lobby|services|scenes|app|tools|tests|bench)/)' \
  -- 'engine/' | grep -v -E '#[[:space:]]*include[[:space:]]*"engine/' || true)
if [[ -n "$game_includes" ]]; then
  echo "check-style: the engine includes headers from outside engine/ (it knows nothing of the game):" >&2
  sed 's/^/  /' <<<"$game_includes" >&2
  failed=1
fi

# The folders depend one way: engine <- core <- data <- services <- popups <- play, lobby <- scenes <- app,
# with tools, bench and tests on top. A file includes headers of its own folder and of the folders
# below it; play and lobby stand side by side and include neither each other. A lower folder that
# must reach up does it through a callback or an event.
against_order=$(git grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/' -- '*.h' '*.cpp' '*.cc' |
  awk -F: '
    BEGIN {
      n = split("engine core data services popups play:lobby scenes app tools:bench:tests", levels, " ")
      for (i = 1; i <= n; ++i) { m = split(levels[i], names, ":"); for (j = 1; j <= m; ++j) rank[names[j]] = i }
    }
    {
      file = $1; line = $2; text = substr($0, length(file) + length(line) + 3)
      from = file; sub(/\/.*/, "", from)
      to = text; sub(/^[^"]*"/, "", to); header = to; sub(/".*/, "", header); sub(/\/.*/, "", to)
      if (!(from in rank) || !(to in rank) || from == to || rank[from] == n) next
      if (rank[to] >= rank[from]) printf "%s:%s: includes %s (%s is not below %s)\n", file, line, header, to, from
    }')
if [[ -n "$against_order" ]]; then
  echo "check-style: includes against the folder order (engine <- core <- data <- services <- popups <- play, lobby <- scenes <- app; tools, bench, tests on top):" >&2
  sed 's/^/  /' <<<"$against_order" >&2
  failed=1
fi

# --- Texts: every text a player sees lives in resources/Localization.tsv, none in the code. ---
# scripts/inline-texts.pl names each string literal given to a label that is no term of the table,
# each literal of words in the scene content and each literal in Hangul or kana/kanji.
inline_texts=$(git ls-files -z -- 'core/*' 'play/*' 'data/*' 'lobby/*' 'popups/*' 'services/*' 'scenes/*' 'app/*' |
  grep -z -E '\.(h|cpp)$' | xargs -0 -r perl scripts/inline-texts.pl resources/Localization.tsv)
if [[ -n "$inline_texts" ]]; then
  echo "check-style: texts written in the code (put them in resources/Localization.tsv and pass the term):" >&2
  sed 's/^/  /' <<<"$inline_texts" >&2
  failed=1
fi
# --- End of the texts rule. ---

exit "$failed"
