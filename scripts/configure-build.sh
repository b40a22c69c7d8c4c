#!/usr/bin/env bash
# Configures build/, the build folder ./run.sh and ./test.sh share, the one way both use, so that
# running one after the other builds nothing twice: optimised, with warnings as errors, and with line
# tables only (-g1: enough for a backtrace with file and line, and a third less to compile than full
# debug information). Without GoogleTest (./run.sh installs only what playing needs) the tests are
# left out; ./test.sh configures the folder again once it is installed, which adds them.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBV_WERROR=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" >/dev/null
