#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Lumo need.
# Only missing packages are installed; nothing is asked on the terminal.
set -euo pipefail

PACKAGES=(
  build-essential g++ cmake make pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  fonts-dejavu-core
  libglm-dev nlohmann-json3-dev libcli11-dev libspdlog-dev libfmt-dev
  libssl-dev openssl libsqlite3-dev sqlite3 libcurl4-openssl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth python3 clang-format
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: every package is present"
  exit 0
fi

cmd="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    SUDO=sudo
  else
    echo "install-deps: these packages are missing: ${missing[*]}"
    echo "install-deps: run as root:"
    echo "  apt-get update && $cmd"
    exit 1
  fi
else
  SUDO=
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
