#!/usr/bin/env bash
# Builds Tessaryn and runs every test tier:
#   1. host unit tests (GoogleTest through ctest), built with AddressSanitizer
#      and UndefinedBehaviorSanitizer in build-sanitize/
#   2. editor unit tests (node's test runner)
#   3. cloud backend tests: the account policies on a throwaway PostgreSQL
#      cluster, through the local backend (cloud/local/)
#   4. end-to-end tests: the real application under Xvfb, driven through
#      WebKitWebDriver
# Compiler warnings are errors here. Every tier runs even when an earlier one
# fails; the exit code says whether all passed.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --with-tests || exit 1
# The update tests serve their own release; the build reads where from this file.
BUILD_TYPE=RelWithDebInfo scripts/build.sh -DTESSARYN_WARNINGS_AS_ERRORS=ON \
  -DTESSARYN_UPDATE_TEST_SETTINGS="$PWD/build/update-test-settings.json" || exit 1
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTESSARYN_SANITIZERS=ON \
  -DTESSARYN_WARNINGS_AS_ERRORS=ON >/dev/null || exit 1
cmake --build build-sanitize -j"$(nproc)" --target host_tests || exit 1

failed=()
run_tier() {
  local name=$1; shift
  echo "=== $name"
  "$@" || failed+=("$name")
}

run_tier "host unit tests" ctest --test-dir build-sanitize --output-on-failure
run_tier "editor unit tests" node --test tests/editor/
run_tier "cloud backend tests" node --test tests/cloud/
run_tier "end-to-end tests" xvfb-run -a -s "-screen 0 1600x1000x24" \
  dbus-run-session -- node --test --test-concurrency=1 tests/e2e/

if ((${#failed[@]})); then
  echo "FAILED tiers: ${failed[*]}"
  exit 1
fi
echo "All test tiers passed."
