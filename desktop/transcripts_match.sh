#!/bin/sh
# transcripts_match.sh FIRST SECOND LEVEL SEED [SESSION] [OPTION...]: plays the level with the same
# seed (and options) with runner FIRST, then with runner SECOND (the same runner again, or it inside a
# real Java VM), each in a fresh data folder: with the automatic player, or with the commands of the
# SESSION file on standard input. Passes when both exit 0 without a word on standard error, end the
# level with its result line and print the same transcript.
first=$1
second=$2
level=$3
seed=$4
shift 4
session=
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
    session=$1
    shift
fi
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
for run in first second; do
    eval runner=\$$run
    if [ -n "$session" ]; then
        "$runner" --level "$level" --seed "$seed" --data-dir "$dir/$run" "$@" <"$session" >"$dir/$run.txt" 2>"$dir/$run.err"
    else
        "$runner" --level "$level" --autoplay --seed "$seed" --data-dir "$dir/$run" "$@" >"$dir/$run.txt" 2>"$dir/$run.err"
    fi
    status=$?
    if [ $status -ne 0 ] || [ -s "$dir/$run.err" ]; then
        echo "the $run run ended with $status:"
        cat "$dir/$run.err" "$dir/$run.txt"
        exit 1
    fi
done
grep -q "^level $level: \(won\|lost\)," "$dir/first.txt" || { cat "$dir/first.txt"; exit 1; }
diff "$dir/first.txt" "$dir/second.txt" || exit 1
grep "^level $level: \(won\|lost\|left\)," "$dir/first.txt" | tail -1
