#!/usr/bin/env bash
# Builds Tessaryn and launches it configured for a local cloud backend that
# runs on this machine alone: PostgreSQL, the account server and the send
# function under Deno. Options are passed to cloud/local/start.mjs
# (--confirm-email, --no-app, --port N).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --with-tests
scripts/build.sh
exec node cloud/local/start.mjs "$@"
