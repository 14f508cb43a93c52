#!/bin/sh
# transcript_repeats.sh RUNNER LEVEL SEED: plays the level twice with the automatic player and the
# same seed, each run in a fresh data folder; passes when both exit 0, end with the result line and
# print the same transcript.
runner=$1
level=$2
seed=$3
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
"$runner" --level "$level" --autoplay --seed "$seed" --data-dir "$dir/first" >"$dir/first.txt" || exit 1
"$runner" --level "$level" --autoplay --seed "$seed" --data-dir "$dir/second" >"$dir/second.txt" || exit 1
grep -q "^level $level: \(won\|lost\)," "$dir/first.txt" || { cat "$dir/first.txt"; exit 1; }
diff "$dir/first.txt" "$dir/second.txt" || exit 1
grep "^level $level: " "$dir/first.txt" | tail -1
