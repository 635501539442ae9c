#!/usr/bin/env bash
# Times whole FVAGENT conversions with 1, 2 and all workers (FOLIVERT_JOBS) on three
# documents, each beside the inherent work on the same file (pdftoppm at 150 dpi to JPEG
# plus pdftotext), with peak memory:
#   the 20-page benchmark document (make_bench_pdf),
#   a long document: the corpus's LaTeX manual (311 pages; bench/corpus/fetch.sh), skipped
#   when the corpus is not fetched,
#   a 10-page scan, the scanned letter of make_scanned_letter five times over, with --ocr.
#   bench/workers.sh [FVAGENT-binary] [runs]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
agent=${1:-$root/build/agent/FVAGENT}
runs=${2:-3}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { sed -n 2,9p "$0" >&2; exit 2; }
[[ -x $agent ]] || { echo "not an executable: $agent" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$root/bench/timing.sh"

"$root/build/tests/fixtures/make_bench_pdf" "$work/bench.pdf"
"$root/build/tests/fixtures/make_scanned_letter" "$work/letter.pdf" "$work/scan.pdf"
qpdf --empty --pages "$work/scan.pdf" "$work/scan.pdf" "$work/scan.pdf" "$work/scan.pdf" "$work/scan.pdf" \
    -- "$work/scan10.pdf"
documents=("$work/bench.pdf" "$work/scan10.pdf")
options=("" "--ocr")
long=$root/bench/corpus/pdf/latex-manual.pdf
if [[ -f $long ]]; then
    documents+=("$long")
    options+=("")
fi

all=$(nproc)
worker_counts=(1 2)
((all > 2)) && worker_counts+=("$all")

# Prints "median-seconds peak-KiB" of runs of the command.
measure() {
    local times=() peaks=() time rss status
    for ((run = 1; run <= runs; run++)); do
        read -r time rss status < <(timed "$@")
        ((status == 0)) || { echo "failed ($status): $*" >&2; exit 1; }
        times+=("$time") peaks+=("$rss")
    done
    echo "$(median "${times[@]}") $(max "${peaks[@]}")"
}

inherent() {
    pdftoppm -r 150 -jpeg -jpegopt quality=100 "$1" "$work/p"
    pdftotext "$1" "$work/out.txt"
}
export -f inherent
export work

echo "$runs runs each, median wall time; $all cores"
printf '%-16s %6s %-9s %10s %10s %12s %12s\n' document pages workers "seconds" "peak MiB" "/ inherent" "/ 1 worker"
for i in "${!documents[@]}"; do
    pdf=${documents[$i]}
    name=$(basename "$pdf" .pdf)
    pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
    read -r base_time base_rss < <(measure bash -c 'inherent "$0"' "$pdf")
    printf '%-16s %6s %-9s %10.2f %10s %12s %12s\n' "$name" "$pages" inherent "$base_time" "$(mib "$base_rss")" 1.00 -
    one_time=
    for workers in "${worker_counts[@]}"; do
        read -r time rss < <(FOLIVERT_JOBS=$workers measure "$agent" --src="$pdf" --dest="$work/out.doc" ${options[$i]})
        [[ -n $one_time ]] || one_time=$time
        label=$workers
        ((workers == all)) && label="$workers (all)"
        printf '%-16s %6s %-9s %10.2f %10s %12.2f %12.2f\n' "$name" "$pages" "$label" "$time" "$(mib "$rss")" \
            "$(awk -v a="$time" -v b="$base_time" 'BEGIN { print a / b }')" \
            "$(awk -v a="$time" -v b="$one_time" 'BEGIN { print a / b }')"
    done
done
