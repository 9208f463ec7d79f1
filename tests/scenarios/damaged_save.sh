#!/usr/bin/env bash
# A save file that is not a database any more: the app keeps the damaged file aside, starts as on
# a first start, and saves normally from then on.
set -u
lumo="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch"
data="$scratch/data"

printf 'until gameState == LevelStart 5\nraise LevelLoadNext\nraise LevelLoadNext\nexpect Level == 3\n' |
    "$lumo" --headless --data-dir "$data" --fresh-data --script - >/dev/null || { echo "first run failed"; exit 1; }
[ -f "$data/lumo.db" ] || { echo "no database written"; exit 1; }

# Overwrite the start of the file, as a failing card or a bad copy might.
yes "not a database" | head -c 4096 >"$scratch/junk"
dd if="$scratch/junk" of="$data/lumo.db" bs=4096 count=1 conv=notrunc status=none

printf 'until gameState == LevelStart 5\nexpect Level == 1\nexpect TotalCoins == 0\nraise LevelLoadNext\nexpect Level == 2\n' |
    "$lumo" --headless --data-dir "$data" --script - >/dev/null 2>"$scratch/err.txt" ||
    { echo "the damaged save was not survived"; cat "$scratch/err.txt"; exit 1; }
grep -q "is damaged" "$scratch/err.txt" || { echo "no log line about the damage"; cat "$scratch/err.txt"; exit 1; }
copies=$(ls "$data" | grep -c '^lumo\.db\.corrupt-[0-9-]*$')
[ "$copies" -eq 1 ] || { echo "expected one damaged copy kept, found $copies"; ls -l "$data"; exit 1; }

# The fresh save is sound: the next run reads it and nothing more is moved aside.
printf 'until gameState == LevelStart 5\nexpect Level == 2\n' |
    "$lumo" --headless --data-dir "$data" --script - >/dev/null 2>"$scratch/err2.txt" ||
    { echo "the new save was not kept"; cat "$scratch/err2.txt"; exit 1; }
copies=$(ls "$data" | grep -c '^lumo\.db\.corrupt-[0-9-]*$')
[ "$copies" -eq 1 ] || { echo "the new save was moved aside too"; ls -l "$data"; exit 1; }
echo ok
