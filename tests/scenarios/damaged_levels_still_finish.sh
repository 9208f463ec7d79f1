#!/usr/bin/env bash
# Whatever is wrong with the level file, the level played instead is a whole one: it is run to
# its auto-walk zone and on through its finish to the end of the level.
set -u
lumo="$1"
scratch="$2"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$scratch"
mkdir -p "$scratch"
cp -r "$here/../../assets" "$scratch/assets"
levels="$scratch/assets/levels.json"
fail=0

script='until gameState == LevelStart 5
set heartsMultiplier 0.001
drag begin 540 900
drag move 1 0
drag move 0 10
until runner.autoWalk == true 90
expect events contains LevelFinishReached
drag end
set heartsMultiplier 1
until gameState == LevelFinished 20
raise LevelLoadNext
until gameState == LevelStart 5
expect Level == 2
expect runner.segmentKind == start'

deep=$(printf '[%.0s' $(seq 200))$(printf ']%.0s' $(seq 200))
n=0
while IFS= read -r damaged; do
    n=$((n + 1))
    if [ "$damaged" = "(missing)" ]; then rm -f "$levels"; else printf '%s' "$damaged" >"$levels"; fi
    if ! printf '%s\n' "$script" | LUMO_ASSETS="$scratch/assets" "$lumo" --headless --seed 1 \
        --data-dir "$scratch/data$n" --fresh-data --script - >"$scratch/out$n.txt" 2>"$scratch/err$n.txt"; then
        echo "level file ${damaged:0:50}: the level played instead was not played to its end"
        grep -v '^\[info\]' "$scratch/err$n.txt" | tail -4
        fail=1
    elif ! grep -q "playing the built-in level" "$scratch/err$n.txt"; then
        echo "level file ${damaged:0:50}: no line saying the built-in level is played"
        fail=1
    fi
done <<EOF2
(missing)
{ "levels": [ {"name": "cut off
$deep
{"levels": []}
{"levels": [{"segments": [{"kind": "start"}, {"kind": "straight"}]}]}
EOF2
exit $fail
