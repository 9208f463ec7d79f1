#!/usr/bin/env bash
# A data folder the game cannot write: it still starts, says in the log and in a toast that
# progress cannot be saved, and plays on. A save it can still read keeps its progress.
set -u
lumo="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch"
fail=0
toast='until popup.toast == Progress cannot be saved! 5'

plays() {  # what the case is, the data folder, then the script
    local what="$1" dir="$2" script="$3"
    printf '%s\n' "$script" | "$lumo" --headless --data-dir "$dir" --script - >"$scratch/out.txt" 2>"$scratch/err.txt"
    local rc=$?
    if [ "$rc" -ne 0 ]; then
        echo "$what: exit status $rc"
        tail -5 "$scratch/err.txt"
        fail=1
    elif ! grep -q "progress cannot be saved" "$scratch/err.txt"; then
        echo "$what: no log line saying progress cannot be saved"
        fail=1
    fi
}

# Folders that cannot be made at all: under a file, and a name longer than the system allows.
echo "a file, not a folder" >"$scratch/file"
long="$scratch/$(printf 'd%.0s' $(seq 300))"
for dir in "$scratch/file/data" "$long"; do
    plays "data folder ${dir:0:60}" "$dir" "until gameState == LevelStart 5
$toast
expect Level == 1
raise LevelLoadNext
expect Level == 2"
done

# A save made normally, then the folder (and then the file alone) made read-only.
data="$scratch/data"
printf 'until gameState == LevelStart 5\nraise LevelLoadNext\nraise LevelLoadNext\nset TotalCoins 250\nsaveEverything\nexpect Level == 3\n' |
    "$lumo" --headless --data-dir "$data" --script - >/dev/null 2>&1 || { echo "the first run failed"; exit 1; }
protect() {  # on|off PATH: chattr where we are root (permissions do not stop root), chmod otherwise
    if [ "$(id -u)" -eq 0 ]; then
        if [ "$1" = on ]; then chattr +i "$2" 2>/dev/null; else chattr -i "$2" 2>/dev/null; fi
    else
        if [ "$1" = on ]; then chmod a-w "$2"; else chmod u+w "$2"; fi
    fi
}
for target in "$data" "$data/lumo.db"; do
    if ! protect on "$target" || touch "$target/probe" 2>/dev/null || { [ -f "$target" ] && [ -w "$target" ] && [ "$(id -u)" -ne 0 ]; }; then
        rm -f "$target/probe"
        protect off "$target"
        echo "cannot make $target read-only here; that case is not run"
        continue
    fi
    plays "read-only ${target#$scratch/}" "$data" "until gameState == LevelStart 5
$toast
expect Level == 3
expect TotalCoins == 250
raise LevelLoadNext
expect Level == 4"
    protect off "$target"
done
# Once it can be written again, the save is as it was: nothing of it was lost or replaced.
printf 'until gameState == LevelStart 5\nexpect Level == 3\nexpect TotalCoins == 250\nwait 4\nexpect popup.toast != Progress cannot be saved!\n' |
    "$lumo" --headless --data-dir "$data" --script - >/dev/null 2>"$scratch/err.txt" ||
    { echo "the save was not kept as it was"; tail -5 "$scratch/err.txt"; fail=1; }
if grep -q "cannot be saved" "$scratch/err.txt"; then echo "a folder that can be written is said not to be"; fail=1; fi
exit $fail
