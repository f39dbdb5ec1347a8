#!/usr/bin/env bash
# Benchmarks (not part of the test command): builds the release configuration and times
# the client against a bare GTK + WebKitGTK program on the same game page, interleaved.
# Usage: scripts/bench.sh [--rounds N] [--json FILE]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" build -DLC_TESTS=OFF
export WEBKIT_DISABLE_DMABUF_RENDERER=1
exec "$here/scripts/with-display.sh" python3 "$here/bench/startup_bench.py" \
  --client "$here/build/app/gameclient" --bare "$here/build/bench/bare_webview" \
  --demo-tool "$here/build/tools/demo_package/demo_package" \
  --webplatform "$here/tools/webplatform/webplatform.py" "$@"
