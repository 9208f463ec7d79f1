#!/usr/bin/env bash
# Progress written by one run of the app is there for the next run on the same data folder.
set -u
lumo="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch"
data="$scratch/data"

first=$(cat <<'LUMO'
until gameState == LevelStart 5
raise LevelStarted
raise ChangeCoins 40
raise ChangeHeartsMultiplier 0.5
raise LevelFinished
raise LevelLoadNext
raise LevelLoadNext
expect Level == 3
LUMO
)
second=$(cat <<'LUMO'
until gameState == LevelStart 5
expect Level == 3
expect TotalCoins == 40
expect heartsMultiplier == 1.5
expect coinsMultiplier == 1
dump
LUMO
)

echo "$first" | "$lumo" --headless --data-dir "$data" --fresh-data --script - || { echo "first run failed"; exit 1; }
echo "$second" | "$lumo" --headless --data-dir "$data" --script - || { echo "progress was not kept"; exit 1; }
# --fresh-data starts over.
echo 'until gameState == LevelStart 5
expect Level == 1
expect TotalCoins == 0' | "$lumo" --headless --data-dir "$data" --fresh-data --script - || { echo "fresh data kept progress"; exit 1; }
echo ok
