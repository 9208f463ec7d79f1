#!/usr/bin/env bash
# The window mode where there is no display must say so and exit with status 3 (scripts/play
# then falls back to headless), not run unseen on SDL's offscreen driver until killed.
set -u
lumo="$1"
scratch="$2"
mkdir -p "$scratch"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 30 "$lumo" --seconds 20 --data-dir "$scratch/data" \
  >"$scratch/out.txt" 2>&1
rc=$?
if [ "$rc" -ne 3 ]; then
  echo "expected exit status 3 with no display, got $rc"; tail -20 "$scratch/out.txt"; exit 1
fi
grep -q "no display" "$scratch/out.txt" || { echo "no clear message:"; cat "$scratch/out.txt"; exit 1; }
echo ok
