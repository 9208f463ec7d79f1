#!/usr/bin/env bash
# With no font installed at all the game still plays and draws (text left out), and says why
# once in the log. Fontconfig is pointed at an empty folder.
set -u
LUMO="$1"
OUT="$2"
mkdir -p "$OUT/none" "$OUT/cache"
cat >"$OUT/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$OUT/none</dir><cachedir>$OUT/cache</cachedir></fontconfig>
CONF
printf 'frames 30\nraise LevelGameOver\nframes 240\nscreenshot %s/nofont.png\n' "$OUT" >"$OUT/shot.lumo"
rm -f "$OUT/nofont.png"
FONTCONFIG_FILE="$OUT/fonts.conf" MESA_GLES_VERSION_OVERRIDE=3.0 "$LUMO" --offscreen 120x200 --seed 1 \
  --data-dir "$OUT/data" --fresh-data --script "$OUT/shot.lumo" >"$OUT/out.txt" 2>&1
rc=$?
if [ "$rc" -eq 2 ] && grep -q "cannot make a GLES 3.0 context" "$OUT/out.txt"; then
  echo "offscreen font test skipped: no GLES 3.0 context here"; exit 0
fi
if [ "$rc" -ne 0 ]; then echo "the game failed without fonts (status $rc)"; tail -20 "$OUT/out.txt"; exit 1; fi
grep -q "no font could be loaded" "$OUT/out.txt" || { echo "no log line about the missing fonts:"; tail -20 "$OUT/out.txt"; exit 1; }
[ -s "$OUT/nofont.png" ] || { echo "no frame drawn without fonts"; exit 1; }
echo "1 passed, 0 failed"
