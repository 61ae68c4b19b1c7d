#!/usr/bin/env bash
# Records what the game's logic does, for showing that a change which must keep behaviour
# kept it: the digest after every update pass of corvel-sim for every stage and difficulty
# with the careful player and with random input (with the replay file each of those runs
# writes, its time of saving masked), and the whole output of corvel-road on every difficulty, one file a run in
# OUT_DIR. Wall-clock figures are dropped. Compare two recordings with
# `diff -r BEFORE AFTER` (no output: the same). A change to the digest itself changes
# every digest and nothing else: record both sides with --without-digests (the digests
# taken out, the rest of every line kept: score, lives, position, generators, list sizes)
# and compare those, replay files included.
#   scripts/digest_streams.sh [--without-digests] OUT_DIR [BUILD_DIR]
#   (BUILD_DIR default: build, already built)
set -euo pipefail
cd "$(dirname "$0")/.."
strip=0
if [ "${1:-}" = --without-digests ]; then strip=1; shift; fi
out=${1:?usage: $0 [--without-digests] OUT_DIR [BUILD_DIR]}
bin=${2:-build}/game
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$out"
# A replay file carries the time it was saved; the rest of its bytes is compared.
mask_saving_time() {
    LC_ALL=C sed -i -E 's/[A-Z][a-z]{2} [A-Z][a-z]{2} [0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}/--- --- -- --:--:-- ----/' "$1"
}
without_digests() { if [ $strip = 1 ]; then sed 's/ digest=[0-9a-f]*//'; else cat; fi; }
pids=()
for s in 0 1 2 3 4; do
    for d in 0 1 2; do
        for input in careful:1 random:1; do
            name="$out/sim-s$s-d$d-${input%%:*}"
            ( "$bin/corvel-sim" --stage $s --difficulty $d --input $input --frames 60000 --digest-every 1 \
                --record "$name.rpl" 2>/dev/null | grep -v '^frames=' | without_digests > "$name.txt"
              mask_saving_time "$name.rpl" ) &
            pids+=($!)
        done
    done
done
for d in 0 1 2; do
    ( "$bin/corvel-road" --difficulty $d --from 0,2,4 2>/dev/null | sed 's/ ms=[0-9]*//' | without_digests \
        > "$out/road-d$d.txt" ) &
    pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
