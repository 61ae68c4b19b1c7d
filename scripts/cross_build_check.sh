#!/usr/bin/env bash
# Replays must repeat on every build of the game, not only on the one that recorded them.
# Builds the headless harness in other ways and checks, run by run, that each build goes
# through exactly the states of the normal build (build/): the digest after every update
# pass of the same live run, and the playback of a replay file the normal build recorded.
#
#   scripts/cross_build_check.sh [--quick] [--no-build] [VARIANT...]
#
# Variants (default: o0 asan):
#   o0     build-o0/    no optimisation (-O0)
#   asan   build-asan/  AddressSanitizer and UndefinedBehaviorSanitizer (-DCORVEL_SANITIZE=ON),
#                       the folder scripts/sanitize.sh uses
#   fma    build-fma/   fused multiply-add allowed (-mfma -ffp-contract=fast): rounds differently,
#                       so the check must FAIL on it
#   x87    build-x87/   x87 arithmetic with its wider registers (-mfpmath=387): must FAIL too
# The last two show that the check sees a build that rounds differently; they are built
# with a compiler launcher that puts their flags after the project's own.
#
# Runs: every stage on every difficulty, once with the careful player (on to the boss) and
# once with random input that pauses; --quick: one run per stage.
# --no-build compares the builds as they stand (for instance after changing one of them
# by hand to see that the check notices).
# Exit status 0 when every variant matches, 1 when any differs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

quick=0
no_build=0
variants=()
for a in "$@"; do
    case $a in
    --quick) quick=1 ;;
    --no-build) no_build=1 ;;
    o0 | asan | fma | x87) variants+=("$a") ;;
    *) echo "usage: $0 [--quick] [--no-build] [o0|asan|fma|x87 ...]" >&2; exit 2 ;;
    esac
done
[ ${#variants[@]} -gt 0 ] || variants=(o0 asan)

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
jobs=$(nproc)
frames=${CROSS_FRAMES:-60000}

# Configures (when needed) and builds the harness and its data in one folder.
build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" > /dev/null
    cmake --build "$dir" -j "$jobs" --target corvel-sim standin_data ayame > /dev/null
}

# A launcher that appends flags to every compile command, after the project's own.
launcher() {
    local dir=$1 flags=$2
    mkdir -p "$dir"
    printf '#!/bin/sh\nexec "$@" %s\n' "$flags" > "$dir/append-flags.sh"
    chmod +x "$dir/append-flags.sh"
    echo "$root/$dir/append-flags.sh"
}

build_variant() {
    case $1 in
    o0) build build-o0 -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g" -DCMAKE_C_FLAGS_DEBUG="-O0 -g" ;;
    asan) build build-asan -DCORVEL_SANITIZE=ON ;;
    fma)
        local l
        l=$(launcher build-fma "-mfma -ffp-contract=fast")
        build build-fma -DCMAKE_CXX_COMPILER_LAUNCHER="$l" -DCMAKE_C_COMPILER_LAUNCHER="$l"
        ;;
    x87)
        local l
        l=$(launcher build-x87 "-mfpmath=387")
        build build-x87 -DCMAKE_CXX_COMPILER_LAUNCHER="$l" -DCMAKE_C_COMPILER_LAUNCHER="$l"
        ;;
    esac
}

if [ $no_build -eq 0 ]; then
    echo "building build/ and ${variants[*]}"
    build build
    for v in "${variants[@]}"; do build_variant "$v"; done
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
usage=$(build/game/corvel-sim --help 2>&1 || true)
have_files=0
[[ $usage == *--record* ]] && have_files=1

cases=()
for stage in 0 1 2 3 4; do
    if [ $quick -eq 1 ]; then
        cases+=("$stage $((stage % 3)) careful:$((stage + 1))")
    else
        for difficulty in 0 1 2; do cases+=("$stage $difficulty careful:1" "$stage $difficulty random:2:pause"); done
    fi
done

status=0
for c in "${cases[@]}"; do
    read -r stage difficulty input <<< "$c"
    run=(--stage "$stage" --difficulty "$difficulty" --frames "$frames" --input "$input" --digest-every 1)
    ref=(build/game/corvel-sim "${run[@]}")
    [ $have_files -eq 1 ] && ref+=(--record "$tmp/run.rpl")
    "${ref[@]}" 2>&1 | grep '^frame=' > "$tmp/ref" || true
    n=$(wc -l < "$tmp/ref")
    for v in "${variants[@]}"; do
        sim=build-$v/game/corvel-sim
        what="stage $stage difficulty $difficulty $input on $v"
        checks=(live)
        [ $have_files -eq 1 ] && checks+=(replay)
        for check in "${checks[@]}"; do
            if [ "$check" = live ]; then
                "$sim" "${run[@]}" > "$tmp/out" 2>&1 || true
            else
                "$sim" --play "$tmp/run.rpl" --stage "$stage" --frames "$frames" --digest-every 1 > "$tmp/out" 2>&1 || true
            fi
            grep '^frame=' "$tmp/out" | head -n "$n" > "$tmp/got" || true
            if [ "$n" -gt 0 ] && cmp -s "$tmp/ref" "$tmp/got"; then
                echo "same     $what ($check, $n frames)"
            else
                first=$(diff <(cut -d' ' -f1,2 "$tmp/ref") <(cut -d' ' -f1,2 "$tmp/got") | grep -m1 '^[<>]' || true)
                echo "DIFFERS  $what ($check): first at ${first:-the end of the run} of $n frames"
                grep -m3 -E 'ERROR|runtime error' "$tmp/out" || true
                status=1
            fi
        done
    done
done
exit $status
