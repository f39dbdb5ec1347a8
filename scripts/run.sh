#!/usr/bin/env bash
# The client's main job: builds it, starts the project's loopback web platform, and runs
# the client on the bundled demo package. On a machine without a display it runs under a
# private Xvfb and walks the way a player would (the launcher, server 12 picked in the
# login page, the game window, a new GM chat message blinking the chat button, the GM chat
# window opened with it and closed), with a screenshot of each step in out/screenshots/.
# Usage: scripts/run.sh [start-url]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" build -DLC_TESTS=OFF

port=${LC_PLATFORM_PORT:-18080}
work=$(mktemp -d)
trap 'kill "${platform_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
"$here/build/tools/demo_package/demo_package" --out "$work/config.zip" --platform-port "$port"

if [ -f "$here/tools/webplatform/webplatform.py" ]; then
  # The GM chat page announces a new message a few seconds after it loads.
  python3 "$here/tools/webplatform/webplatform.py" --package "$work/config.zip" --port "$port" \
    --chat-query newmsg=6000 &
  platform_pid=$!
  for _ in $(seq 1 50); do
    python3 - "$port" <<'PY' 2>/dev/null && break
import socket, sys
socket.create_connection(("127.0.0.1", int(sys.argv[1])), 0.2).close()
PY
    sleep 0.1
  done
fi

export WEBKIT_DISABLE_DMABUF_RENDERER=1
client="$here/build/app/gameclient"
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  cd "$work" && "$client" "$@"
else
  mkdir -p "$here/out/screenshots"
  # The walk imports lc_testing, the tests' support package.
  export PYTHONPATH="$here/tests/support${PYTHONPATH:+:$PYTHONPATH}"
  "$here/scripts/with-display.sh" python3 "$here/scripts/headless_walk.py" "$work" "$here/out/screenshots" \
    "http://127.0.0.1:$port" "$client" "$@"
fi
