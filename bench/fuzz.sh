#!/usr/bin/env bash
# Fuzzes the whole conversion of one PDF from memory, in every layout, for a given time,
# on one core and at low priority. Builds the fuzzer with clang and libFuzzer in its own
# build folder, seeds the corpus with the project's own documents and the regression
# inputs, and keeps what it learns:
#   <build>/corpus    the growing corpus, reused by the next run
#   <build>/findings  inputs that crashed, hung or ran out of memory; each belongs,
#                     once fixed, in tests/regression/
# Replay a finding with: <build>/tests/fuzz/convert_fuzzer <file>...
set -euo pipefail

usage() {
    echo "usage: $0 [minutes] [build-folder]   (defaults: 30, build-fuzz)" >&2
    exit 2
}

[[ ${1:-} == -h || ${1:-} == --help ]] && usage

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
minutes=${1:-30}
build=${2:-$root/build-fuzz}
[[ $minutes =~ ^[1-9][0-9]*$ ]] || usage

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DFV_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
nice cmake --build "$build" -j2 >/dev/null

seeds=$build/seeds
mkdir -p "$seeds" "$build/corpus" "$build/findings"
"$build/fixtures/make_fuzz_seeds" "$seeds"
cp "$root/examples/example.pdf" "$seeds/"
cp "$root"/tests/regression/*.pdf "$seeds/" 2>/dev/null || true

# The converter's output and page pictures go to a memory file system when there is one.
scratch=$(mktemp -d /dev/shm/fv-fuzz.XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT

log=$build/fuzz-$(date +%Y%m%d-%H%M%S).log
echo "fuzzing for $minutes minutes, log in $log"
# One process on one core; a finding ends a session, so the next one starts until the
# time is up, each reloading the corpus.
end=$((SECONDS + minutes * 60))
while ((SECONDS < end)); do
    TMPDIR=$scratch nice -n 19 "$build/tests/fuzz/convert_fuzzer" \
        -max_total_time=$((end - SECONDS)) -timeout=30 -rss_limit_mb=2048 -max_len=16384 \
        -dict="$root/tests/fuzz/pdf.dict" -artifact_prefix="$build/findings/" -print_final_stats=1 \
        "$build/corpus" "$seeds" >>"$log" 2>&1 || true
done

runs=$(awk '/stat::number_of_executed_units/ {n += $2} END {print n + 0}' "$log")
echo "runs: $runs"
grep -E '^#[0-9]+.*(NEW|REDUCE|pulse).*cov:' "$log" | tail -1 | sed 's/^/last status: /'
echo "corpus: $(find "$build/corpus" -type f | wc -l) inputs"
echo "findings: $(find "$build/findings" -type f | wc -l) in $build/findings"
