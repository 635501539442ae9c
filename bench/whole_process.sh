#!/usr/bin/env bash
# Times a whole FVAGENT conversion against a poppler baseline that renders
# every page to JPEG and extracts the text, and compares their peak memory.
set -euo pipefail

usage() {
    echo "usage: $0 [FVAGENT-binary] [pdf] [runs]" >&2
    exit 2
}

[[ ${1:-} == -h || ${1:-} == --help ]] && usage

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
agent=${1:-$root/build/agent/FVAGENT}
pdf=${2:-}
runs=${3:-5}

[[ $runs =~ ^[1-9][0-9]*$ ]] || usage
[[ -x $agent ]] || { echo "not an executable: $agent" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ -z $pdf ]]; then
    pdf=$work/bench.pdf
    "$root/build/tests/fixtures/make_bench_pdf" "$pdf"
fi
[[ -f $pdf ]] || { echo "no such PDF: $pdf" >&2; exit 2; }

# Prints "seconds max-rss-KiB exit-status" for one run of the command.
timed() {
    local status=0
    /usr/bin/time -f '%e %M' -o "$work/time.txt" "$@" >/dev/null 2>&1 || status=$?
    # On failure GNU time puts a "Command exited ..." line before the figures.
    echo "$(tail -n 1 "$work/time.txt") $status"
}

median() {
    printf '%s\n' "$@" | sort -g |
        awk '{ v[NR] = $1 }
             END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

max() {
    printf '%s\n' "$@" | sort -g | tail -n 1
}

mib() {
    awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'
}

agent_times=() agent_rss=() agent_status=() base_times=() base_rss=()
for ((run = 1; run <= runs; run++)); do
    rm -f "$work"/out.* "$work"/p-*.jpg
    read -r a_time a_rss a_status < <(timed "$agent" --src="$pdf" --dest="$work/out.doc")
    read -r r_time r_rss r_status < <(
        timed pdftoppm -r 150 -jpeg -jpegopt quality=100 "$pdf" "$work/p")
    read -r t_time t_rss t_status < <(timed pdftotext "$pdf" "$work/out.txt")
    if ((r_status != 0 || t_status != 0)); then
        echo "baseline failed on $pdf (pdftoppm $r_status, pdftotext $t_status)" >&2
        exit 1
    fi
    agent_times+=("$a_time") agent_rss+=("$a_rss") agent_status+=("$a_status")
    base_times+=("$(awk -v a="$r_time" -v b="$t_time" 'BEGIN { print a + b }')")
    base_rss+=("$(max "$r_rss" "$t_rss")")
done

agent_median=$(median "${agent_times[@]}")
base_median=$(median "${base_times[@]}")
ratio=$(awk -v a="$agent_median" -v b="$base_median" \
    'BEGIN { print (b > 0 ? sprintf("%.2f", a / b) : "n/a") }')
statuses=$(printf '%s\n' "${agent_status[@]}" | sort -un | paste -sd, -)

echo "pdf:  $pdf ($(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }') pages), $runs runs"
printf '%-10s %12s %10s %6s\n' "" "median s" "peak MiB" "exit"
row='%-10s %12.2f %10s %6s\n'
printf "$row" FVAGENT "$agent_median" "$(mib "$(max "${agent_rss[@]}")")" "$statuses"
printf "$row" baseline "$base_median" "$(mib "$(max "${base_rss[@]}")")" 0
printf '%-10s %12s\n' ratio "$ratio"
