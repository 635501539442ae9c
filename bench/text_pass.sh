#!/usr/bin/env bash
# Times the converter's text pass alone (text_pass_only) against pdftotext on the same PDF
# and compares their peak memory.
set -euo pipefail
# The shell's clock prints its decimal point only in the C locale.
export LC_ALL=C

usage() {
    echo "usage: $0 [text_pass_only-binary] [pdf] [runs]" >&2
    exit 2
}

[[ ${1:-} == -h || ${1:-} == --help ]] && usage

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=${1:-$root/build/bench/text_pass_only}
pdf=${2:-}
runs=${3:-5}

[[ $runs =~ ^[1-9][0-9]*$ ]] || usage
[[ -x $program ]] || { echo "not an executable: $program" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ -z $pdf ]]; then
    maker=$(dirname "$program")/../tests/fixtures/make_bench_pdf
    [[ -x $maker ]] || { echo "no $maker to write the default PDF; name a PDF" >&2; exit 2; }
    pdf=$work/bench.pdf
    "$maker" "$pdf"
fi
[[ -f $pdf ]] || { echo "no such PDF: $pdf" >&2; exit 2; }

source "$root/bench/timing.sh"

# Prints "milliseconds max-rss-KiB" for one run of the command. GNU time's own wall clock
# counts in hundredths of a second, too coarse for runs of a few hundredths, so the wall
# time comes from the shell's microsecond clock around it.
timed_ms() {
    local start=$EPOCHREALTIME end
    if ! /usr/bin/time -f '%M' -o "$work/time.txt" "$@" >/dev/null 2>"$work/err.txt"; then
        echo "failed: $*" >&2
        cat "$work/err.txt" >&2
        return 1
    fi
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" -v k="$(tail -n 1 "$work/time.txt")" \
        'BEGIN { printf "%.1f %d\n", (e - s) * 1000, k }'
}

smallest() {
    printf '%s\n' "$@" | sort -g | head -n 1
}

# One unmeasured run of each side, so both start with the file and their libraries cached.
timed_ms "$program" "$pdf" >/dev/null
timed_ms pdftotext "$pdf" "$work/out.txt" >/dev/null

pass_times=() pass_rss=() text_times=() text_rss=()
for ((run = 1; run <= runs; run++)); do
    result=$(timed_ms "$program" "$pdf")
    pass_times+=("${result% *}") pass_rss+=("${result#* }")
    result=$(timed_ms pdftotext "$pdf" "$work/out.txt")
    text_times+=("${result% *}") text_rss+=("${result#* }")
done

pass_median=$(median "${pass_times[@]}")
text_median=$(median "${text_times[@]}")
ratio=$(awk -v a="$pass_median" -v b="$text_median" \
    'BEGIN { print (b > 0 ? sprintf("%.2f", a / b) : "n/a") }')

echo "pdf:  $pdf ($(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }') pages), $runs runs"
printf '%-10s %10s %10s %10s\n' "" "min ms" "median ms" "peak MiB"
row() {
    printf '%-10s %10.1f %10.1f %10.1f\n' "$1" "$2" "$3" "$(awk -v k="$4" 'BEGIN { print k / 1024 }')"
}
row text-pass "$(smallest "${pass_times[@]}")" "$pass_median" "$(max "${pass_rss[@]}")"
row pdftotext "$(smallest "${text_times[@]}")" "$text_median" "$(max "${text_rss[@]}")"
printf '%-10s %10s\n' ratio "$ratio"
