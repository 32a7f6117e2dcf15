#!/usr/bin/env bash
# Builds Tessaryn and launches it. Arguments are passed on (files to open).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# A test build reads its update server from a file; the app never does.
scripts/build.sh -DTESSARYN_UPDATE_TEST_SETTINGS=
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Tessaryn is built (build/host/tessaryn), but there is no display to show it on." >&2
  echo "Run this from a desktop session, or set DISPLAY (for example under Xvfb)." >&2
  exit 1
fi
exec build/host/tessaryn "$@"
