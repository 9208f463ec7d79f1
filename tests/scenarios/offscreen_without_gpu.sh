#!/usr/bin/env bash
# With no usable GL driver the offscreen mode must say so and exit with status 2, not crash.
set -u
LUMO="$1"
OUT="$2"
mkdir -p "$OUT"
LIBGL_DRIVERS_PATH=/nonexistent "$LUMO" --offscreen 64x64 --seconds 0.1 --data-dir "$OUT" >"$OUT/out.txt" 2>&1
rc=$?
if [ "$rc" -ne 2 ]; then
  echo "expected exit status 2 without a GL driver, got $rc"; cat "$OUT/out.txt"; exit 1
fi
grep -q "cannot make a GLES 3.0 context" "$OUT/out.txt" || { echo "no clear message:"; cat "$OUT/out.txt"; exit 1; }
echo "1 passed, 0 failed"
