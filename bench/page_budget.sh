#!/usr/bin/env bash
# Times FVAGENT once on each document, page by page: the regression inputs (among them the
# pages beyond any budget: content that unpacks to gigabytes, a picture of ten billion
# pixels, a field tree that loops) and any PDFs named. Prints each page's wall seconds, peak
# memory and whether it was left out, and the slowest and largest page; a page's budget
# keeps every one far under 10 seconds and 1 GiB.
#   bench/page_budget.sh [FVAGENT-binary] [pdf...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
agent=${1:-$root/build/agent/FVAGENT}
[[ -x $agent ]] || { sed -n 2,7p "$0" >&2; exit 2; }
shift || true
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$root/bench/timing.sh"

documents=("$root"/tests/regression/*.pdf "$@")
slowest=0 largest=0
printf '%-60s %4s %8s %9s %s\n' document page seconds "peak MiB" outcome
for pdf in "${documents[@]}"; do
    pages=$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')
    for ((page = 1; page <= ${pages:-1}; page++)); do
        status=0
        /usr/bin/time -f '%e %M' -o "$work/time.txt" "$agent" --src="$pdf" --dest="$work/out.doc" \
            --pages="$page" >"$work/console.txt" 2>&1 || status=$?
        read -r seconds rss < <(tail -n 1 "$work/time.txt")
        outcome=written
        ((status != 0)) && outcome="exit $status"
        grep -q "leer gelassen" "$work/console.txt" && outcome="left out"
        printf '%-60s %4d %8s %9s %s\n' "$(basename "$pdf")" "$page" "$seconds" "$(mib "$rss")" "$outcome"
        slowest=$(max "$slowest" "$seconds")
        largest=$(max "$largest" "$rss")
    done
done
echo "slowest page: $slowest s, largest: $(mib "$largest") MiB"
