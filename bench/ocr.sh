#!/usr/bin/env bash
# Times text recognition of scanned pages and measures what it reads: a two-page letter is
# written as a text PDF and as a scan of it (grey, 150 dpi, turned 0.6 degrees, with grain,
# a stamp and a signature); FVAGENT converts the scan with and without --ocr over several
# runs, and LibreOffice's reading of the recognised document is compared with the words of
# the text PDF.
#   bench/ocr.sh [FVAGENT-binary] [runs]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
agent=${1:-$root/build/agent/FVAGENT}
runs=${2:-3}
[[ -x $agent ]] || { echo "not an executable: $agent" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$root/build/tests/fixtures/make_scanned_letter" "$work/letter.pdf" "$work/scan.pdf"
pages=$(pdfinfo "$work/scan.pdf" | sed -n 's/^Pages: *//p')

# The median wall time in seconds of runs of the command.
median_time() {
    for _ in $(seq "$runs"); do
        local start=$EPOCHREALTIME
        "$@" >/dev/null
        echo "$EPOCHREALTIME - $start" | bc -l
    done | sort -n | awk '{t[NR]=$1} END {print t[int((NR+1)/2)]}'
}

plain=$(median_time "$agent" --src="$work/scan.pdf" --dest="$work/plain.doc")
recognised=$(median_time "$agent" --src="$work/scan.pdf" --dest="$work/ocr.doc" --ocr)
soffice -env:UserInstallation=file://"$work/profile" --headless --convert-to pdf --outdir "$work" "$work/ocr.doc" \
    >/dev/null 2>&1
python3 - "$work/letter.pdf" "$work/ocr.pdf" "$pages" "$plain" "$recognised" <<'PY'
import subprocess, sys
source, rendered, pages, plain, recognised = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
def words(pdf):
    return subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True).stdout.split()
def pages_of(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    return int(next(l.split()[1] for l in info.splitlines() if l.startswith("Pages:")))
reference, got = words(source), words(rendered)
pool = list(got)
found = 0
for w in reference:
    if w in pool:
        pool.remove(w)
        found += 1
row = [0] * (len(got) + 1)
for w in reference:
    diagonal = 0
    for j in range(1, len(got) + 1):
        above = row[j]
        row[j] = diagonal + 1 if w == got[j - 1] else max(row[j], row[j - 1])
        diagonal = above
print(f"pages in {pages}, out {pages_of(rendered)} (LibreOffice)")
print(f"whole process: {plain:.2f} s without --ocr, {recognised:.2f} s with --ocr")
print(f"recognition: {(recognised - plain) / pages:.2f} s per A4 page")
print(f"words: recall {found / len(reference):.4f}, order {row[-1] / len(reference):.4f} of {len(reference)}")
PY
