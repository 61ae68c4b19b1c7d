#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz/) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ and runs each for a given time.
#
#   ./scripts/fuzz.sh [SECONDS [TARGET...]]   every target (or those named) for SECONDS
#                                             each (default 60), at most JOBS at a time
#                                             (default 4)
#   ./scripts/fuzz.sh corpus                  rewrites the seed inputs in tests/fuzz/corpus/
#
# Inputs that reach new code are kept in build-fuzz/corpus/<target>/ and used again by
# the next run; the seeds in tests/fuzz/corpus/<target>/ are only read. An input that
# breaks a target is written to build-fuzz/crashes/<target>/ and the script exits
# non-zero; once the fault is fixed, copy it to tests/fuzz/corpus/<target>/crash_<what>
# so the test suite keeps replaying it. Each target's output is in build-fuzz/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."

CC=clang CXX=clang++ BUILD_DIR=build-fuzz EXTRA_PACKAGES="clang libclang-rt-dev" \
    BUILD_TARGETS=corvel_fuzz ./scripts/setup.sh -DCORVEL_FUZZ=ON -DCORVEL_SANITIZE=ON -DCORVEL_BENCH=OFF >/dev/null

if [ "${1:-}" = corpus ]; then
    build-fuzz/game/fuzz_make_corpus tests/fuzz/corpus
    echo "fuzz: seeds written to tests/fuzz/corpus/"
    exit 0
fi

all_targets=()
for binary in build-fuzz/game/fuzz_*; do
    name=${binary##*/fuzz_}
    [ "$name" = make_corpus ] || all_targets+=("$name")
done

seconds=${1:-60}
shift || true
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=("${all_targets[@]}")
jobs=${JOBS:-4}
for name in "${targets[@]}"; do
    if [ ! -x "build-fuzz/game/fuzz_$name" ]; then
        echo "fuzz: no target named $name (targets: ${all_targets[*]})" >&2
        exit 2
    fi
done

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
mkdir -p build-fuzz/logs

run_target() {
    local name=$1
    local binary=build-fuzz/game/fuzz_$name
    mkdir -p "build-fuzz/corpus/$name" "build-fuzz/crashes/$name"
    "$binary" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/crashes/$name/" "build-fuzz/corpus/$name" "tests/fuzz/corpus/$name" \
        >"build-fuzz/logs/$name.log" 2>&1
}

summary() {
    local name=$1 status=$2 log=build-fuzz/logs/$1.log
    local runs time
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
    if [ "$status" -eq 0 ]; then
        echo "fuzz: $name clean: ${runs:-?} runs in ${time:-?} s, $(ls "build-fuzz/corpus/$name" | wc -l) inputs kept"
    else
        echo "fuzz: $name FAILED (status $status), see $log and build-fuzz/crashes/$name/"
    fi
}

for name in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    rm -f "build-fuzz/logs/$name.status"
    (
        status=0
        run_target "$name" || status=$?
        echo "$status" >"build-fuzz/logs/$name.status"
    ) &
    echo "fuzz: $name started for $seconds s"
done
wait
failed=0
for name in "${targets[@]}"; do
    status=$(cat "build-fuzz/logs/$name.status" 2>/dev/null || echo 1)
    summary "$name" "$status"
    [ "$status" -eq 0 ] || failed=1
done
exit "$failed"
