#!/usr/bin/env bash
# A failed expect ends the run with status 1 and names the script line.
set -u
lumo="$1"
scratch="$2"
mkdir -p "$scratch"
script="$scratch/failing.lumo"
printf 'until gameState == LevelStart 5\n# a comment\nexpect Level == 99\nexpect Level == 1\n' >"$script"

"$lumo" --headless --data-dir "$scratch/data" --fresh-data --script "$script" >"$scratch/out.txt" 2>"$scratch/err.txt"
rc=$?
if [ "$rc" -ne 1 ]; then
    echo "expected exit status 1, got $rc"; cat "$scratch/err.txt"; exit 1
fi
if ! grep -q "failing.lumo:3: expect failed: Level == 99" "$scratch/err.txt"; then
    echo "failure does not name line 3:"; cat "$scratch/err.txt"; exit 1
fi

# The same through standard input; an unknown command fails too.
printf 'frames 1\nfly away\n' | "$lumo" --headless --data-dir "$scratch/data" --fresh-data --script - 2>"$scratch/err2.txt" >/dev/null
rc=$?
if [ "$rc" -ne 1 ] || ! grep -q "stdin:2: unknown command 'fly'" "$scratch/err2.txt"; then
    echo "stdin script: status $rc"; cat "$scratch/err2.txt"; exit 1
fi

# A script that cannot be read is an error of its own, not a pass.
"$lumo" --headless --data-dir "$scratch/data" --script "$scratch/missing.lumo" 2>/dev/null >/dev/null
rc=$?
if [ "$rc" -eq 0 ]; then echo "a missing script passed"; exit 1; fi
echo ok
