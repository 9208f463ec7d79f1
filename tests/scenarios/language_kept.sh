#!/usr/bin/env bash
# The language chosen in one run of the app is the language of the next.
set -u
lumo="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch"
data="$scratch/data"

printf 'frames 2\nexpect language == English\nlanguage Thai\nexpect language == Thai\n' |
    "$lumo" --headless --data-dir "$data" --fresh-data --script - >/dev/null || { echo "first run failed"; exit 1; }
printf 'frames 2\nexpect language == Thai\nlanguage Malay (Malaysia)\n' |
    "$lumo" --headless --data-dir "$data" --script - >/dev/null || { echo "Thai was not remembered"; exit 1; }
printf 'frames 2\nexpect language == Malay (Malaysia)\n' |
    "$lumo" --headless --data-dir "$data" --script - >/dev/null || { echo "a name with spaces was not remembered"; exit 1; }
# An unknown name fails the script and changes nothing.
printf 'language Elvish\n' | "$lumo" --headless --data-dir "$data" --script - >/dev/null 2>&1 &&
    { echo "an unknown language was accepted"; exit 1; }
printf 'frames 1\nexpect language == Malay (Malaysia)\n' |
    "$lumo" --headless --data-dir "$data" --script - >/dev/null || { echo "a refused name changed the language"; exit 1; }
echo ok
