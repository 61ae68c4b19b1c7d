#!/usr/bin/env bash
# As test.sh, with AddressSanitizer and UndefinedBehaviorSanitizer, built into build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-asan ./scripts/setup.sh -DCORVEL_SANITIZE=ON
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
ctest --test-dir build-asan --output-on-failure --no-tests=error "$@"
