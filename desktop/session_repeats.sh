#!/bin/sh
# session_repeats.sh RUNNER K SEED: plays a whole session of K levels by itself (--autoplay --levels K)
# twice with the same seed, each in a fresh data folder. Passes when both exit 0 without a word on
# standard error, end with the session's summary and print the same transcript; prints the first.
runner=$1
levels=$2
seed=$3
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
for run in first second; do
    "$runner" --autoplay --levels "$levels" --seed "$seed" --data-dir "$dir/$run" >"$dir/$run.txt" 2>"$dir/$run.err"
    status=$?
    if [ $status -ne 0 ] || [ -s "$dir/$run.err" ]; then
        echo "the $run session ended with $status:"
        cat "$dir/$run.err" "$dir/$run.txt"
        exit 1
    fi
    if ! grep -q '^moxiban: session: ' "$dir/$run.txt"; then
        echo "the $run session wrote no summary:"
        cat "$dir/$run.txt"
        exit 1
    fi
done
if ! cmp -s "$dir/first.txt" "$dir/second.txt"; then
    echo "the two sessions differ:"
    diff "$dir/first.txt" "$dir/second.txt"
    exit 1
fi
cat "$dir/first.txt"
