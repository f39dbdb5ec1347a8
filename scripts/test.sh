#!/usr/bin/env bash
# Builds the test configuration (AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs every test: unit and contract tests, and end-to-end tests of the real client
# under a private Xvfb.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" build-test -DLC_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

# GTK, GLib and fontconfig keep caches for the life of the process; their leaks are not ours.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
# Rendering without a GPU: WebKit through Mesa's software GL costs more than plain cairo.
export WEBKIT_DISABLE_DMABUF_RENDERER=1
cd "$here/build-test"
"$here/scripts/with-display.sh" ctest --output-on-failure -j2 "$@"
