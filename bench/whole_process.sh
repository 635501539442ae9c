#!/usr/bin/env bash
# Times a whole FVAGENT conversion against a poppler baseline that renders
# every page to JPEG and extracts the text, and compares their peak memory. FVAGENT runs
# with the workers FOLIVERT_JOBS names (default: one per core) and, in the same runs, with
# one worker.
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

source "$root/bench/timing.sh"

workers=${FOLIVERT_JOBS:-$(nproc)}
agent_times=() agent_rss=() agent_status=() base_times=() base_rss=() one_times=() one_rss=()
for ((run = 1; run <= runs; run++)); do
    rm -f "$work"/out.* "$work"/p-*.jpg
    read -r a_time a_rss a_status < <(FOLIVERT_JOBS=$workers timed "$agent" --src="$pdf" --dest="$work/out.doc")
    read -r o_time o_rss o_status < <(FOLIVERT_JOBS=1 timed "$agent" --src="$pdf" --dest="$work/out.doc")
    read -r r_time r_rss r_status < <(
        timed pdftoppm -r 150 -jpeg -jpegopt quality=100 "$pdf" "$work/p")
    read -r t_time t_rss t_status < <(timed pdftotext "$pdf" "$work/out.txt")
    if ((r_status != 0 || t_status != 0)); then
        echo "baseline failed on $pdf (pdftoppm $r_status, pdftotext $t_status)" >&2
        exit 1
    fi
    agent_times+=("$a_time") agent_rss+=("$a_rss") agent_status+=("$a_status" "$o_status")
    one_times+=("$o_time") one_rss+=("$o_rss")
    base_times+=("$(awk -v a="$r_time" -v b="$t_time" 'BEGIN { print a + b }')")
    base_rss+=("$(max "$r_rss" "$t_rss")")
done

agent_median=$(median "${agent_times[@]}")
one_median=$(median "${one_times[@]}")
base_median=$(median "${base_times[@]}")
ratio=$(awk -v a="$agent_median" -v b="$base_median" \
    'BEGIN { print (b > 0 ? sprintf("%.2f", a / b) : "n/a") }')
statuses=$(printf '%s\n' "${agent_status[@]}" | sort -un | paste -sd, -)

echo "pdf:  $pdf ($(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }') pages), $runs runs"
printf '%-20s %12s %10s %6s\n' "" "median s" "peak MiB" "exit"
row='%-20s %12.2f %10s %6s\n'
printf "$row" "FVAGENT, $workers workers" "$agent_median" "$(mib "$(max "${agent_rss[@]}")")" "$statuses"
printf "$row" "FVAGENT, 1 worker" "$one_median" "$(mib "$(max "${one_rss[@]}")")" "$statuses"
printf "$row" baseline "$base_median" "$(mib "$(max "${base_rss[@]}")")" 0
printf '%-20s %12s\n' ratio "$ratio"
