# Helpers of the whole-process benchmarks, sourced by them: timed runs with GNU time, and
# medians and maxima of their figures. Callers set $work to a scratch folder.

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
