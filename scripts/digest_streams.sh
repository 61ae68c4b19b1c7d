#!/usr/bin/env bash
# Records what the game's logic does, for showing that a change which must keep behaviour
# kept it: the digest after every update pass of corvel-sim for every stage and difficulty
# with the careful player and with random input, and the whole output of corvel-road on
# every difficulty, one file a run in OUT_DIR. Wall-clock figures are dropped. Compare two
# recordings with `diff -r BEFORE AFTER` (no output: the same).
#   scripts/digest_streams.sh OUT_DIR [BUILD_DIR]   (BUILD_DIR default: build, already built)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: $0 OUT_DIR [BUILD_DIR]}
bin=${2:-build}/game
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$out"
pids=()
for s in 0 1 2 3 4; do
    for d in 0 1 2; do
        for input in careful:1 random:1; do
            ( "$bin/corvel-sim" --stage $s --difficulty $d --input $input --frames 60000 --digest-every 1 2>/dev/null \
                | grep -v '^frames=' > "$out/sim-s$s-d$d-${input%%:*}.txt" ) &
            pids+=($!)
        done
    done
done
for d in 0 1 2; do
    ( "$bin/corvel-road" --difficulty $d --from 0,2,4 2>/dev/null | sed 's/ ms=[0-9]*//' > "$out/road-d$d.txt" ) &
    pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
