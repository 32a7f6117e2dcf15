#!/usr/bin/env bash
# Configures and builds the host (with the editor packed inside) in build/.
# Extra CMake options may be passed as arguments, e.g.
#   scripts/build.sh -DTESSARYN_WARNINGS_AS_ERRORS=ON
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build build -j"$(nproc)"
