#!/bin/sh
# transcript_matches.sh RUNNER JVM_RUNNER LEVEL SEED: plays the level with the automatic player and the
# seed through the in-process Java world and inside a real Java VM with its JNI checks on, each in a fresh
# data folder; passes when both reach the level's end, their transcripts are byte-identical and the VM
# printed nothing else.
runner=$1
jvm=$2
level=$3
seed=$4
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
"$runner" --level "$level" --autoplay --seed "$seed" --data-dir "$dir/world" >"$dir/world.txt" || exit 1
"$jvm" --level "$level" --autoplay --seed "$seed" --data-dir "$dir/vm" >"$dir/vm.txt" 2>"$dir/vm.err"
status=$?
if [ -s "$dir/vm.err" ] || [ $status -ne 0 ]; then
    echo "the run in the VM ended with $status:"
    cat "$dir/vm.err"
    exit 1
fi
grep -q "^level $level: \(won\|lost\)," "$dir/vm.txt" || { cat "$dir/vm.txt"; exit 1; }
diff "$dir/world.txt" "$dir/vm.txt" || exit 1
grep "^level $level: " "$dir/vm.txt" | tail -1
