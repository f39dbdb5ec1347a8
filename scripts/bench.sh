#!/usr/bin/env bash
# Benchmarks (not part of the test command): builds the release configuration and times
# the client against a bare GTK + WebKitGTK program on the same game page, interleaved.
# With "blink" first, it measures the CPU the game window spends while its GM chat button
# blinks instead (bench/blink_bench.py); with "colour-key", the launcher's black colour
# key per repaint of its login page area and per input region (bench/colour_key_bench.cpp).
# Usage: scripts/bench.sh [--rounds N] [--json FILE]
#        scripts/bench.sh blink [--seconds 20] [--rounds 3]
#        scripts/bench.sh colour-key [google benchmark options]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" build -DLC_TESTS=OFF
export WEBKIT_DISABLE_DMABUF_RENDERER=1
if [ "${1:-}" = colour-key ]; then
  shift
  exec "$here/build/bench/colour_key" "$@"
fi
if [ "${1:-}" = blink ]; then
  shift
  exec "$here/scripts/with-display.sh" python3 "$here/bench/blink_bench.py" \
    --client "$here/build/app/gameclient" --demo-tool "$here/build/tools/demo_package/demo_package" \
    --webplatform "$here/tools/webplatform/webplatform.py" --blink-tick "$here/build/bench/blink_tick" "$@"
fi
exec "$here/scripts/with-display.sh" python3 "$here/bench/startup_bench.py" \
  --client "$here/build/app/gameclient" --bare "$here/build/bench/bare_webview" \
  --demo-tool "$here/build/tools/demo_package/demo_package" \
  --webplatform "$here/tools/webplatform/webplatform.py" "$@"
