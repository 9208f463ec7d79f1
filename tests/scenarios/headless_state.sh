#!/usr/bin/env bash
# Headless without a script (what scripts/play falls back to with no display): runs the given
# seconds of game time, prints one state line a second, and exits cleanly.
set -u
lumo="$1"
scratch="$2"
mkdir -p "$scratch"
"$lumo" --headless --seconds 3 --seed 1 --data-dir "$scratch/data" --fresh-data >"$scratch/out.txt" 2>"$scratch/err.txt"
rc=$?
if [ "$rc" -ne 0 ]; then
    echo "exit status $rc"; cat "$scratch/err.txt"; exit 1
fi
lines=$(grep -c '^{"frame":' "$scratch/out.txt")
if [ "$lines" -ne 3 ]; then
    echo "expected 3 state lines, got $lines:"; cat "$scratch/out.txt"; exit 1
fi
if ! tail -n 1 "$scratch/out.txt" | grep -Eq '^\{"frame":180,"time":3(\.0*)?,"gameState":"[A-Za-z]+"'; then
    echo "last state line lacks the frame count or the game state:"; tail -n 1 "$scratch/out.txt"; exit 1
fi
echo ok
