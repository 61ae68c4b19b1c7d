#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless.
# The exit status is the tests' result.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build --output-on-failure --no-tests=error "$@"
