#!/usr/bin/env bash
# A level file with one broken entry: the app names the level, segment and fault, leaves that
# level out and plays the others. A file that is not JSON at all still gives a playable level.
set -u
lumo="$1"
scratch="$2"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$scratch"
mkdir -p "$scratch"
cp -r "$here/../../assets" "$scratch/assets"

cat >"$scratch/assets/levels.json" <<'EOF'
{
  "levels": [
    {"name": "One", "segments": [{"kind": "start"}, {"kind": "straight"}, {"kind": "finish"}]},
    {"name": "Two", "segments": [{"kind": "start"}, {"kind": "straight"},
      {"kind": "straight", "items": [{"type": "spring", "at": 4, "power": "high"}]}, {"kind": "finish"}]},
    {"name": "Three", "segments": [{"kind": "start"}, {"kind": "straight"}, {"kind": "straight"},
      {"kind": "straight"}, {"kind": "finish"}]}
  ]
}
EOF
script='until gameState == LevelStart 5
expect runner.segment == 0
raise LevelLoadNext
until gameState == LevelStart 5
expect Level == 2
'
printf '%s' "$script" | LUMO_ASSETS="$scratch/assets" "$lumo" --headless --data-dir "$scratch/data" --fresh-data \
    --script - >"$scratch/out.txt" 2>"$scratch/err.txt" ||
    { echo "the game did not start with one broken level"; cat "$scratch/err.txt"; exit 1; }
grep -q 'levels.json: level 2, segment 3: item 1: power must be a whole number' "$scratch/err.txt" ||
    { echo "the broken level was not reported"; cat "$scratch/err.txt"; exit 1; }
# Level 2 of the game is the file's third level now: five segments, the last of them index 4.
printf 'until gameState == LevelStart 5\nraise LevelLoadNext\nuntil gameState == LevelStart 5\nexpect runner.lastSegment == 4\n' |
    LUMO_ASSETS="$scratch/assets" "$lumo" --headless --data-dir "$scratch/data2" --fresh-data --script - \
    >/dev/null 2>&1 || { echo "the level after the broken one is not the one played second"; exit 1; }

echo '{ "levels": [ {"name": "cut off' >"$scratch/assets/levels.json"
printf 'until gameState == LevelStart 5\nexpect runner.segment == 0\n' |
    LUMO_ASSETS="$scratch/assets" "$lumo" --headless --data-dir "$scratch/data3" --fresh-data --script - \
    >/dev/null 2>"$scratch/err3.txt" ||
    { echo "the game did not start on an unreadable level file"; cat "$scratch/err3.txt"; exit 1; }
grep -q 'levels.json: ' "$scratch/err3.txt" || { echo "the unreadable file was not reported"; cat "$scratch/err3.txt"; exit 1; }
echo ok
