#!/usr/bin/env bash
# The window mode opens, draws frames and writes a screenshot under a virtual X server, then
# closes by itself. Skipped (and said so) where no virtual X server is installed.
set -u
LUMO="$1"
OUT="$2"
mkdir -p "$OUT"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "window smoke test skipped: xvfb-run is not installed"
  exit 0
fi
rm -f "$OUT/window.png"
# The script quits after its shot; --seconds only bounds a window that never gets there (a slow
# sanitizer build on a busy machine needs far more than 2 s for its first frames).
printf 'frames 30\nscreenshot %s/window.png\nquit\n' "$OUT" >"$OUT/shot.lumo"
MESA_GLES_VERSION_OVERRIDE=3.0 timeout 60 xvfb-run -a -s "-screen 0 1024x1024x24" \
  "$LUMO" --seconds 50 --seed 1 --data-dir "$OUT/data" --fresh-data --script "$OUT/shot.lumo" >"$OUT/out.txt" 2>&1
rc=$?
if [ "$rc" -ne 0 ]; then echo "window run failed with status $rc"; tail -20 "$OUT/out.txt"; exit 1; fi
if [ ! -s "$OUT/window.png" ]; then echo "no screenshot written"; tail -20 "$OUT/out.txt"; exit 1; fi
echo "1 passed, 0 failed"
