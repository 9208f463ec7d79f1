#!/usr/bin/env bash
# The app sent away in the middle of a level: game time stands still, the sound pauses, what a
# level end would store is stored, and coming back the level goes on from where it was. An app
# closed while away (here: the script quits) has kept that progress.
set -u
lumo="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch"
data="$scratch/data"

first='until gameState == LevelStart 5
set heartsMultiplier 0.001
drag begin 540 900
drag move 1 0
drag move 0 10
wait 2
expect runner.charMoving == true
expect time > 2
expect time < 2.2
# Earned since the level started, and not stored yet.
set TotalCoins 321
set coinsMultiplier 3
app background
expect app.paused == true
expect app.away contains background
expect app.timeScale == 0
expect audio.paused == true
wait 3
expect time < 2.2
expect gameState == LevelPlaying
# Two reasons at once: the pause ends only when both are over.
app focusLost
app foreground
expect app.paused == true
expect app.away contains focusLost
app focusGained
expect app.paused == false
expect app.timeScale == 1
expect audio.paused == false
expect audio.musicPlaying == true
expect gameState == LevelPlaying
wait 1
expect time > 3
expect time < 3.3
# The finger that was down when the app went away is not down any more; a new one runs on.
expect runner.charMoving == false
drag begin 540 900
drag move 1 0
drag move 0 10
wait 0.5
expect runner.charMoving == true
set TotalCoins 456
app minimized
quit'
printf '%s\n' "$first" | "$lumo" --headless --seed 1 --data-dir "$data" --fresh-data --script - \
    >"$scratch/out.txt" 2>"$scratch/err.txt" || { echo "pause and resume:"; grep -v '^\[info\]' "$scratch/err.txt" | tail -5; exit 1; }
grep -q "app: paused (background)" "$scratch/err.txt" || { echo "no log line for the pause"; exit 1; }

# Closed while minimised: the next start has what the pause stored.
printf 'until gameState == LevelStart 5\nexpect TotalCoins == 456\nexpect coinsMultiplier == 3\nexpect app.paused == false\n' |
    "$lumo" --headless --seed 1 --data-dir "$data" --script - >/dev/null 2>"$scratch/err2.txt" ||
    { echo "what the pause stored was not kept:"; grep -v '^\[info\]' "$scratch/err2.txt" | tail -3; exit 1; }
echo ok
