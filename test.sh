#!/usr/bin/env bash
# Installs what is missing, checks the code's layout, builds everything with warnings as errors and runs
# every test: once in an optimised build and once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh test
jobs=$(nproc)
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# Runs the tests of build folder $1 with ctest timeout $2: one case per core at a time, and next to
# them up to $3 real-window cases, which mostly wait on the clock (cmake/TestSchedule.cmake). A
# sanitized game in a window needs more of a core, and a starved one reads its clicks late: one there.
# The build's tests read their slots from test-resources.json in the build folder (CMakeLists.txt).
run_tests() {
  cat >"$1/test-resources.json" <<JSON
{"version": {"major": 1, "minor": 0},
 "local": [{"cores": [{"id": "0", "slots": $jobs}], "windows": [{"id": "0", "slots": $3}]}]}
JSON
  (cd "$1" && ctest -j "$((jobs + $3))" --output-on-failure --timeout "$2")
}

echo "== style"
if ! ./scripts/check-style.sh; then
  echo "test.sh: the style check failed (see the files above); nothing was built" >&2
  exit 1
fi

echo "== desktop entry and AppStream metadata"
desktop-file-validate dist/brickvolley.desktop
appstreamcli validate --no-net dist/io.github.brickvolley.metainfo.xml

echo "== build"
# The same configuration of build/ as ./run.sh's: what that built is not built again.
./scripts/configure-build.sh
cmake --build build -j "$jobs"
echo "== tests"
run_tests build 600 2

echo "== build with sanitizers"
# Line tables here too: the sanitizers' reports name file and line from them alone.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBV_SANITIZE=ON -DBV_BENCH=OFF -DBV_WERROR=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
cmake --build build-asan -j "$jobs"
echo "== tests with sanitizers"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_tests build-asan 900 1
