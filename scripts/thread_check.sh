#!/usr/bin/env bash
# Builds FVAGENT with the thread sanitizer and converts documents on three workers at once:
# the example in every layout, the benchmark document, the scanned letter with text
# recognition, and every regression input read three times over. Any data race the
# sanitizer sees fails the check. Run after scripts/setup.sh has installed the packages.
#   scripts/thread_check.sh [build-folder]      default: build-tsan
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-tsan}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-fsanitize=thread \
    -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" --target FVAGENT make_bench_pdf make_scanned_letter

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tests/fixtures/make_bench_pdf" "$work/bench.pdf"
"$build/tests/fixtures/make_scanned_letter" "$work/letter.pdf" "$work/scan.pdf"

export FOLIVERT_JOBS=3
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 log_path=$work/race"
failures=0
# A conversion may end in a reported error (exit 255); a race ends it with 66.
convert() {
    local status=0
    "$build/agent/FVAGENT" --dest="$work/out.doc" "$@" >/dev/null 2>&1 || status=$?
    if ((status != 0 && status != 255)); then
        echo "FAILED ($status): FVAGENT $*"
        cat "$work"/race.* 2>/dev/null | head -n 40
        rm -f "$work"/race.*
        failures=$((failures + 1))
    fi
}

for mode in "" --mode=1 --mode=2; do
    convert --src="$here/examples/example.pdf" --tab $mode
done
convert --src="$work/bench.pdf" --tab
convert --src="$work/scan.pdf" --ocr --pages=1,2,1,2
for pdf in "$here"/tests/regression/*.pdf; do
    convert --src="$pdf" --tab --pages=1,1,1
done
echo "thread check: $failures conversions failed"
((failures == 0))
