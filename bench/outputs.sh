#!/usr/bin/env bash
# Keeps what the converter writes for every PDF at hand, in every layout, with and without
# tables and page pictures, and compares a later build's output with it byte for byte: a
# restructuring that must not change the output runs `save` before and `compare` after.
#   bench/outputs.sh save DIR [build-dir]      collect the inputs and their outputs in DIR
#   bench/outputs.sh compare DIR [build-dir]   convert DIR's inputs again and compare
# The inputs: the example, the benchmark document, the regression inputs, the corpus of
# real documents (first pages; bench/corpus/fetch.sh) and every PDF the test suite converts.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-}
dir=${2:-}
build=${3:-$root/build}
[[ ($mode == save || $mode == compare) && -n $dir ]] || { sed -n 2,9p "$0" >&2; exit 2; }
converter=$build/bench/layout_outputs
[[ -x $converter ]] || { echo "no $converter: build the tree first" >&2; exit 2; }

collect_inputs() {
    local inputs=$1
    mkdir -p "$inputs"
    cp "$root/examples/example.pdf" "$inputs/example.pdf"
    "$build/tests/fixtures/make_bench_pdf" "$inputs/bench.pdf"
    for pdf in "$root"/tests/regression/*.pdf; do [[ -e $pdf ]] && cp "$pdf" "$inputs/regression-$(basename "$pdf")"; done
    for pdf in "$root"/bench/corpus/pdf/*.pdf; do [[ -e $pdf ]] && cp "$pdf" "$inputs/corpus-$(basename "$pdf")"; done
    mkdir -p "$inputs/fixtures"
    FOLIVERT_KEEP_FIXTURES=$inputs/fixtures ctest --test-dir "$build" -j "$(nproc)" >/dev/null || true
    for pdf in "$inputs"/fixtures/*.pdf; do mv "$pdf" "$inputs/fixture-$(basename "$pdf")"; done
    rmdir "$inputs/fixtures"
}

convert_all() {
    local inputs=$1 outputs=$2
    mkdir -p "$outputs"
    for pdf in "$inputs"/*.pdf; do
        local name pages=()
        name=$(basename "$pdf" .pdf)
        [[ $name == corpus-* ]] && pages=(--pages=1-6)
        for layout in exact regions frames; do
            for tables in "" --tab; do
                for graphics in "" --no_graph; do
                    local out=$outputs/$name.$layout${tables:+.tab}${graphics:+.nograph}.doc
                    "$converter" "$pdf" "$out" "$layout" $tables $graphics "${pages[@]}" 2>"$out.err" || true
                done
            done
        done
    done
}

if [[ $mode == save ]]; then
    rm -rf "$dir"
    collect_inputs "$dir/inputs"
    convert_all "$dir/inputs" "$dir/outputs"
    echo "kept $(ls "$dir/inputs" | wc -l) inputs and $(ls "$dir/outputs"/*.doc 2>/dev/null | wc -l) documents in $dir"
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert_all "$dir/inputs" "$work"
if diff -rq "$dir/outputs" "$work" >"$work.diff"; then
    echo "identical: $(ls "$work"/*.doc 2>/dev/null | wc -l) documents"
else
    cat "$work.diff"
    echo "outputs differ: $(wc -l <"$work.diff") files"
    rm -f "$work.diff"
    exit 1
fi
rm -f "$work.diff"
