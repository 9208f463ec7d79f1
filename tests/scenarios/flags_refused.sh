#!/usr/bin/env bash
# Flags the game cannot honour end with status 2 and a line saying why, never a quiet status 0.
set -u
lumo="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch"
fail=0

refused() {  # what the line must say, then the flags
    local says="$1"
    shift
    # Bounded, so a flag that is wrongly taken shows as a failure, not as a run of hours.
    timeout 60 "$lumo" --headless --data-dir "$scratch/data" "$@" >"$scratch/out.txt" 2>"$scratch/err.txt"
    local rc=$?
    if [ "$rc" -ne 2 ]; then
        echo "lumo $*: exit status $rc, expected 2"
        fail=1
    elif ! grep -q -- "$says" "$scratch/err.txt"; then
        echo "lumo $*: no line saying '$says':"
        cat "$scratch/err.txt"
        fail=1
    fi
}

refused "--bot is not built yet" --bot
refused "--bot is not built yet" --bot --levels 2
refused "--seconds wants a number of seconds from 0 to 86400" --seconds 1e7
refused "--seed wants a number" --seed 123456789012345678901
refused "--seed wants a number" --seed 1e300
refused "is a folder, not a script" --script "$scratch"

# A script saved with a byte-order mark runs from its first line.
printf '\xEF\xBB\xBFuntil gameState == LevelStart 5\nexpect Level == 1\n' >"$scratch/bom.lumo"
"$lumo" --headless --data-dir "$scratch/data" --script "$scratch/bom.lumo" >/dev/null 2>"$scratch/err.txt" ||
    { echo "a script with a byte-order mark failed:"; grep -v '^\[info\]' "$scratch/err.txt" | tail -3; fail=1; }
exit $fail
