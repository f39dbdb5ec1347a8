#!/usr/bin/env bash
# Runs the client for a short headless session: starts it in the package's directory,
# takes screenshots of the virtual screen, then asks it to end and waits for it.
# Usage: headless-session.sh WORKDIR SCREENSHOT_DIR CLIENT [ARGS...]
set -uo pipefail
work=$1 shots=$2 client=$3
shift 3
cd "$work"
"$client" "$@" &
pid=$!
for i in 1 2 3; do
  sleep "${LC_SHOT_DELAY:-3}"
  kill -0 "$pid" 2>/dev/null || break
  import -window root "$shots/screen-$i.png" 2>/dev/null && echo "run: screenshot $shots/screen-$i.png"
done
if kill -0 "$pid" 2>/dev/null; then
  kill -TERM "$pid"
  for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
fi
wait "$pid"
status=$?
echo "run: client ended with status $status"
