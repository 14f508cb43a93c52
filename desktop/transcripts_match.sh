#!/bin/sh
# transcripts_match.sh FIRST SECOND LEVEL SEED: plays the level with the automatic player and the same
# seed with runner FIRST, then with runner SECOND (the same runner again, or it inside a real Java VM),
# each in a fresh data folder; passes when both exit 0 without a word on standard error, end with the
# result line and print the same transcript.
first=$1
second=$2
level=$3
seed=$4
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
for run in first second; do
    eval runner=\$$run
    "$runner" --level "$level" --autoplay --seed "$seed" --data-dir "$dir/$run" >"$dir/$run.txt" 2>"$dir/$run.err"
    status=$?
    if [ $status -ne 0 ] || [ -s "$dir/$run.err" ]; then
        echo "the $run run ended with $status:"
        cat "$dir/$run.err"
        exit 1
    fi
done
grep -q "^level $level: \(won\|lost\)," "$dir/first.txt" || { cat "$dir/first.txt"; exit 1; }
diff "$dir/first.txt" "$dir/second.txt" || exit 1
grep "^level $level: " "$dir/first.txt" | tail -1
