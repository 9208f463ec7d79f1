#!/usr/bin/env bash
# The coins of a run are stored when the level finishes: an app closed on the level-end screen
# opens again with them.
set -u
lumo="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch"
data="$scratch/data"

first=$(cat <<'LUMO'
until gameState == LevelStart 5
set heartsMultiplier 0.001
drag begin 540 900
drag move 1 0
drag move 0 10
until runner.autoWalk == true 90
drag end
set heartsMultiplier 1
# After the run's start saved the coins: only the finish can store these.
set TotalCoins 40
set CurrentHearts 45
until gameState == LevelFinished 10
expect CurrentHeartsMultiplier == 5
LUMO
)
second=$(cat <<'LUMO'
until gameState == LevelStart 5
expect TotalCoins == 40
expect Level == 1
LUMO
)

echo "$first" | "$lumo" --headless --seed 1 --data-dir "$data" --fresh-data --script - >/dev/null || { echo "first run failed"; exit 1; }
echo "$second" | "$lumo" --headless --seed 1 --data-dir "$data" --script - >/dev/null || { echo "the finish did not store the coins"; exit 1; }
echo ok
