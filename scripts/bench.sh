#!/usr/bin/env bash
# Benchmarks (not part of the test command). Builds the release configuration, then runs
# bench/side_by_side.py under a display: interleaved rounds of the client, the bare
# GTK + WebKitGTK program and, when installed, chromium in app mode on the loopback
# platform's pages; figures B1 to B6 as a table, JSON lines, and a chart, in out/bench/.
# With "blink" first, it measures the CPU the game window spends while its GM chat button
# blinks instead (bench/blink_bench.py); with "colour-key", the launcher's black colour
# key per repaint of its login page area and per input region (bench/colour_key_bench.cpp).
# With "engines", pages on three game engines from npm under each rendering candidate, the
# bare program and chromium (bench/engine_bench.py; the engines are installed into
# out/bench/npm-cache at the versions bench/engine_packages.py pins). With "soak", the game
# window on a reloading engine page for MINUTES, its process tree's memory each minute
# (bench/soak.py).
# Usage: scripts/bench.sh [--rounds N] [--install-chromium] [--no-chromium] [--candidates] [--smoke]
#                         [--other-client PATH]
#        scripts/bench.sh engines [--rounds 3] [--seconds 10] [--candidates a,b] [--engine-pages a,b]
#                                 [--install-chromium] [--no-chromium] [--smoke]
#        scripts/bench.sh soak [MINUTES] [--program client|bare] [--page pixi] [--reload 180]
#        scripts/bench.sh blink [--seconds 20] [--rounds 3]
#        scripts/bench.sh colour-key [google benchmark options]
#   --install-chromium  installs Debian's chromium first (apt) to compare with
#   --candidates        the client alone under each rendering candidate (bench/candidates.py)
#   --smoke             one short round without chromium (what the test command runs)
#   --other-client PATH another build of the client, its start-up (B1, B2, B5) measured beside
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "bench: missing ${missing[*]}; run as root or install them" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

args=()
for arg in "$@"; do
  if [ "$arg" = --install-chromium ]; then install_packages chromium; else args+=("$arg"); fi
done
set -- "${args[@]+"${args[@]}"}"

"$here/scripts/setup.sh" build -DLC_TESTS=OFF
# The Python benchmarks import lc_testing, the tests' support package.
export PYTHONPATH="$here/tests/support${PYTHONPATH:+:$PYTHONPATH}"
if [ "${1:-}" = colour-key ]; then
  shift
  exec "$here/build/bench/colour_key" "$@"
fi
if [ "${1:-}" = blink ]; then
  shift
  export WEBKIT_DISABLE_DMABUF_RENDERER=1
  exec "$here/scripts/with-display.sh" python3 "$here/bench/blink_bench.py" \
    --client "$here/build/app/gameclient" --demo-tool "$here/build/tools/demo_package/demo_package" \
    --webplatform "$here/tools/webplatform/webplatform.py" --blink-tick "$here/build/bench/blink_tick" "$@"
fi
install_packages python3-matplotlib
if [ "${1:-}" = engines ]; then
  shift
  exec "$here/scripts/with-display.sh" /usr/bin/python3 "$here/bench/engine_bench.py" \
    --client "$here/build/app/gameclient" --bare "$here/build/bench/bare_webview" \
    --demo-tool "$here/build/tools/demo_package/demo_package" \
    --webplatform "$here/tools/webplatform/webplatform.py" --pages "$here/bench/engines" \
    --cache "$here/out/bench/npm-cache" --out "$here/out/bench" "$@"
fi
if [ "${1:-}" = soak ]; then
  shift
  minutes=60
  if [[ "${1:-}" =~ ^[0-9]+$ ]]; then minutes=$1; shift; fi
  exec "$here/scripts/with-display.sh" /usr/bin/python3 "$here/bench/soak.py" --minutes "$minutes" \
    --client "$here/build/app/gameclient" --bare "$here/build/bench/bare_webview" \
    --demo-tool "$here/build/tools/demo_package/demo_package" \
    --webplatform "$here/tools/webplatform/webplatform.py" --pages "$here/bench/engines" \
    --cache "$here/out/bench/npm-cache" --out "$here/out/bench" "$@"
fi
# Debian's python, which sees Debian's matplotlib.
exec "$here/scripts/with-display.sh" /usr/bin/python3 "$here/bench/side_by_side.py" \
  --client "$here/build/app/gameclient" --bare "$here/build/bench/bare_webview" \
  --demo-tool "$here/build/tools/demo_package/demo_package" \
  --webplatform "$here/tools/webplatform/webplatform.py" \
  --startup-path "$here/build/bench/startup_path" --bridge "$here/build/bench/bridge_bench" \
  --out "$here/out/bench" "$@"
