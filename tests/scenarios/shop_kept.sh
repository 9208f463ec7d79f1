#!/usr/bin/env bash
# Purchases in the shops with exactly enough coins are owned and current, and after a restart on
# the same data still owned with their coins spent; refusals leave coins and ownership alone.
set -u
lumo="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch"
data="$scratch/data"

first=$(cat <<'LUMO'
until gameState == LevelStart 5
set TotalCoins 1000
tap openShop
wait 1
tap buyRandom
until shop.buyingRandom == false 10
expect TotalCoins == 0
expect currentCharacter != Mila
# Not enough for the next one: refused, nothing taken.
tap buyRandom
expect popup.toast == Not enough money!
expect TotalCoins == 0
tap closeShop
set TotalCoins 150
tap openPetsShop
tap buyRandomPet
expect TotalCoins == 0
expect pets.current == 1
expect pets.owned.0 == 1
tap buyRandomPet
expect popup.toast == Not enough money!
tap pet3
expect popup.toast == Not purchased
expect pets.current == 1
tap closeShop
set TotalCoins 1000
tap openHeartsShop
tap buyRandomHeart
expect TotalCoins == 0
expect heartModels.current == 1
tap buyRandomHeart
expect popup.toast == Not enough money!
expect heartModels.owned.1 == 1
LUMO
)
second=$(cat <<'LUMO'
until gameState == LevelStart 5
expect TotalCoins == 0
expect currentCharacter != Mila
expect pets.current == 1
expect pets.owned.0 == 1
expect heartModels.current == 1
expect heartModels.owned.1 == 1
LUMO
)
echo "$first" | "$lumo" --headless --data-dir "$data" --fresh-data --script - >"$scratch/first.txt" 2>&1 || {
    echo "first run failed"; grep -v "^\[info\]" "$scratch/first.txt"; exit 1; }
echo "$second" | "$lumo" --headless --data-dir "$data" --script - >"$scratch/second.txt" 2>&1 || {
    echo "the purchases were not kept"; grep -v "^\[info\]" "$scratch/second.txt"; exit 1; }
echo ok
