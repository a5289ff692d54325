#!/usr/bin/env bash
# Installs the Debian packages the native build and the tests need, only when one is missing.
# Quiet and idempotent when everything is already there. The phone build needs Emscripten and
# terser (it minifies the page's scripts); its browser tests need Node and npm, and Chromium,
# WebKitGTK's WebDriver and Firefox ESR (with Xvfb for the last two and a PulseAudio for Firefox's
# sound): the browsers are optional (the browser tests say in one line that an engine is skipped
# when it cannot be installed).
set -euo pipefail

packages=(
  cmake ninja-build g++ clang-format python3
  libsdl2-dev libgles-dev libglm-dev libstb-dev fonts-dejavu-core nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
)
packages+=(emscripten node-terser)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
optional=(chromium webkit2gtk-driver firefox-esr xvfb pulseaudio)

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}
missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
missing_optional=()
for p in "${optional[@]}"; do installed "$p" || missing_optional+=("$p"); done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_optional[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    [ ${#missing[@]} -eq 0 ] && exit 0  # only optional ones: their users say so
    echo "need root or sudo to install: ${missing[*]}" >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if [ ${#missing_optional[@]} -gt 0 ]; then
  echo "Installing missing packages for the browser tests: ${missing_optional[*]}"
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing_optional[@]}" \
    >/dev/null || echo "could not install ${missing_optional[*]}: the browser tests will be skipped"
fi
