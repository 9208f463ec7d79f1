#!/usr/bin/env bash
# The browser test: serves the web build on 127.0.0.1 and plays it in Debian's Chromium.
#   tests/web/run.sh [BUILD_DIR]      (default build/web)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=${1:-$here/../../build/web}
[ -f "$site/index.html" ] || { echo "web test: no build in $site (scripts/web builds it)" >&2; exit 2; }
cd "$here"
if [ ! -d node_modules/playwright-core ]; then
  npm ci --no-audit --no-fund --silent
fi
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2>/dev/null && break
  sleep 0.1
done
LUMO_WEB_URL="http://127.0.0.1:$port/index.html" node play.mjs
