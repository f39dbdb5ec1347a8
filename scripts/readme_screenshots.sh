#!/usr/bin/env bash
# Regenerates the README's screenshots: the main job (scripts/run.sh) walks the demo on a
# private display, and its launcher and game window shots are kept in docs/screenshots/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
rm -f "$here"/out/screenshots/[0-9]-*.png
env -u DISPLAY "$here/scripts/run.sh"
mkdir -p "$here/docs/screenshots"
cp "$here/out/screenshots/1-launcher.png" "$here/docs/screenshots/launcher.png"
cp "$here/out/screenshots/3-game-window.png" "$here/docs/screenshots/game-window.png"
echo "docs/screenshots/launcher.png docs/screenshots/game-window.png"
