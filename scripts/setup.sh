#!/usr/bin/env bash
# Installs the Debian packages the client, its tools and its tests need (only the
# missing ones), then configures and builds. Idempotent; safe to run on every call.
# Usage: scripts/setup.sh [build-dir] [cmake options...]
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  build-essential cmake pkg-config
  libgtk-3-dev libwebkit2gtk-4.1-dev libkeybinder-3.0-dev
  libsimpleini-dev libminizip-dev zlib1g-dev libjsoncpp-dev libcurl4-openssl-dev
  # a game's sound: the decoders (AAC in libav) and output through a sound server or ALSA
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  gstreamer1.0-pulseaudio gstreamer1.0-alsa
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  # gst-launch-1.0 makes the sound tests' files
  xvfb xauth xdotool x11-utils x11-apps xcompmgr imagemagick gstreamer1.0-tools
  python3 fonts-wqy-zenhei dbus-x11 ca-certificates locales
  openbox tint2 xfwm4 python3-gi gir1.2-gtk-3.0
  # GNOME's and KDE's window managers, which keep the EWMH/ICCCM contract strictly
  mutter kwin-x11
  dpkg-dev file lintian desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}" >&2
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing packages and not root; run as root or install: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The locales the tests run the client under (message boxes in the desktop's language).
for loc in zh_CN en_US; do
  if ! locale -a 2>/dev/null | grep -qx "$loc.utf8"; then
    if [ "$(id -u)" -eq 0 ]; then
      localedef -i "$loc" -c -f UTF-8 "$loc.UTF-8" || echo "setup: cannot generate the $loc.UTF-8 locale" >&2
    else
      echo "setup: the $loc.UTF-8 locale is missing (its tests skip); as root: localedef -i $loc -f UTF-8 $loc.UTF-8" >&2
    fi
  fi
done

build=${1:-build}
shift || true
cmake -S "$here" -B "$here/$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$here/$build" -j"$(nproc)"
