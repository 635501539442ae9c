#!/usr/bin/env bash
# Installs what the project needs, builds it and runs the whole test suite.
#   scripts/test.sh                 release build in build/
#   BUILD_DIR=... CMAKE_ARGS=...    another build folder or configuration
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}

SETUP_SKIP_BUILD=1 "$here/scripts/setup.sh"
# shellcheck disable=SC2086
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFV_WERROR=ON ${CMAKE_ARGS:-}
cmake --build "$build"
# The sanitizer build reports leaks in the system's libraries that are not the converter's.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/leaks.supp}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
