#!/usr/bin/env bash
# Plays the window with a real mouse under a virtual X server: holding the button runs, dragging
# steers, letting go stops; then the window is squeezed to 1x1 and must keep drawing (a screenshot
# of that size) until it closes by itself. A window without a usable GL driver must say so and
# exit with status 2. Skipped (and said so) without xvfb-run or xdotool.
set -u
LUMO="$1"
OUT="$2"
mkdir -p "$OUT"
for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "window play test skipped: $tool is not installed"
    exit 0
  fi
done
failed=0

cat >"$OUT/play.lumo" <<EOF
until gameState == LevelStart 30
until runner.x > 1 30
expect runner.distance > 1
expect gameState == LevelPlaying
until runner.advancing == false 30
wait 2
screenshot $OUT/tiny.png
quit
EOF

# The mouse, in window pixels (the window is 540x960): press in the middle, drag right, let go,
# then squeeze the window.
cat >"$OUT/drive.sh" <<'EOF'
#!/usr/bin/env bash
wid=$(timeout 30 xdotool search --sync --name "Lumo Run" | head -1)
[ -n "$wid" ] || { echo "driver: no window"; exit 1; }
sleep 1
xdotool mousemove --window "$wid" 270 600 mousedown 1
for i in $(seq 1 20); do xdotool mousemove --window "$wid" $((270 + i * 4)) 600; sleep 0.05; done
sleep 1.5
xdotool mouseup 1
sleep 0.3
xdotool windowsize "$wid" 1 1
echo "driver: done"
EOF
chmod +x "$OUT/drive.sh"

cat >"$OUT/run.sh" <<EOF
#!/usr/bin/env bash
"$OUT/drive.sh" >"$OUT/drive.txt" 2>&1 &
MESA_GLES_VERSION_OVERRIDE=3.0 SDL_AUDIODRIVER=dummy "$LUMO" --seconds 60 --seed 1 --data-dir "$OUT/data" \
  --fresh-data --script "$OUT/play.lumo"
rc=\$?
wait
exit \$rc
EOF
chmod +x "$OUT/run.sh"

rm -f "$OUT/tiny.png"
timeout 90 xvfb-run -a -s "-screen 0 1024x1024x24" "$OUT/run.sh" >"$OUT/out.txt" 2>&1
rc=$?
if [ "$rc" -ne 0 ]; then
  echo "window play failed with status $rc"; grep -v '^\[info\]' "$OUT/out.txt" | tail -20; cat "$OUT/drive.txt"
  failed=$((failed + 1))
elif ! grep -q "screenshot $OUT/tiny.png (1x1)" "$OUT/out.txt"; then
  echo "the squeezed window did not draw a 1x1 frame"; grep -v '^\[info\]' "$OUT/out.txt" | tail -20
  failed=$((failed + 1))
fi

MESA_GLES_VERSION_OVERRIDE=3.0 LIBGL_DRIVERS_PATH=/nonexistent timeout 60 xvfb-run -a -s "-screen 0 1024x1024x24" \
  "$LUMO" --seconds 1 --data-dir "$OUT/nogl" >"$OUT/nogl.txt" 2>&1
rc=$?
if [ "$rc" -ne 2 ] || ! grep -q "cannot open a window with a GLES 3.0 context" "$OUT/nogl.txt"; then
  echo "a window without a GL driver should say so and exit 2, got $rc:"; cat "$OUT/nogl.txt"
  failed=$((failed + 1))
fi

echo "$((2 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
