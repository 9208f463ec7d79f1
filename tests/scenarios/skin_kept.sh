#!/usr/bin/env bash
# A skin bought in one run of the app is still owned and worn in the next run on the same data.
set -u
lumo="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch"
data="$scratch/data"

first=$(cat <<'LUMO'
until gameState == LevelStart 5
expect currentCharacter == Mila
set TotalCoins 600
buySkin Mila 2 500
expect TotalCoins == 100
expect characters.0.currentSkinId == 2
expect characters.0.purchasedSkinIds.1 == 2
expect popup.info == Skin unlocked! <#FFB80C>Mila
# Not enough left for another one: refused with a toast, nothing taken.
buySkin Mila 3 500
LUMO
)
second=$(cat <<'LUMO'
until gameState == LevelStart 5
expect currentCharacter == Mila
expect characters.0.currentSkinId == 2
expect characters.0.purchasedSkinIds.0 == 0
expect characters.0.purchasedSkinIds.1 == 2
expect characters.1.purchased == false
dump characters
LUMO
)

# The refused purchase makes the first script fail on its last line; check that it says why.
echo "$first" | "$lumo" --headless --data-dir "$data" --fresh-data --script - >"$scratch/first.txt" 2>&1
rc=$?
if [ "$rc" -ne 1 ] || ! grep -q "could not buy skin 3 of Mila" "$scratch/first.txt"; then
    echo "first run: status $rc"; cat "$scratch/first.txt"; exit 1
fi
echo "$second" | "$lumo" --headless --data-dir "$data" --script - || { echo "the skin was not kept"; exit 1; }
echo ok
