#!/usr/bin/env bash
# Installs what building, running and testing Tessaryn needs on Debian 12:
# the Debian packages that are missing, then the npm packages from the lock
# file. Safe to run again; it only installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_PACKAGES=(
  build-essential cmake pkg-config nodejs npm
  libgtk-4-dev libwebkitgtk-6.0-dev nlohmann-json3-dev libsqlite3-dev libbrotli-dev libsodium-dev libsecret-1-dev
  libgtest-dev xdg-utils
  # What a producer types prints: a broad text font and colour emoji.
  fonts-dejavu-core fonts-noto-core fonts-noto-color-emoji
)
TEST_PACKAGES=(
  xvfb xauth dbus dbus-x11 webkit2gtk-driver poppler-utils sqlite3 xdotool xclip minisign openssl
  # The local cloud backend's database.
  postgresql
  # A real Secret Service for the account session's keyring test.
  gnome-keyring libsecret-tools
)

packages=("${BUILD_PACKAGES[@]}")
[[ "${1:-}" == "--with-tests" ]] && packages+=("${TEST_PACKAGES[@]}")

missing=()
for pkg in "${packages[@]}"; do
  # Node may come from outside Debian (as on the build machines); keep it.
  if [[ "$pkg" == nodejs || "$pkg" == npm ]] && command -v "${pkg/nodejs/node}" >/dev/null; then continue; fi
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""; [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [[ ! -f node_modules/.package-lock.json || package-lock.json -nt node_modules/.package-lock.json ]]; then
  npm ci --no-audit --no-fund
fi
