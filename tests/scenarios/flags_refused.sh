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
    "$lumo" --headless --data-dir "$scratch/data" "$@" >"$scratch/out.txt" 2>"$scratch/err.txt"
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
exit $fail
