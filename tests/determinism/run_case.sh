#!/usr/bin/env bash
# One case of the determinism suite, run by CTest through the headless harness.
#   run_case.sh SIM CHECK STAGE DIFFICULTY FRAMES INPUT...
# CHECK is one of
#   playback  every INPUT recorded live, then played back from the same start: the state
#             digest of every update pass must repeat (corvel-sim --check-playback)
#   file      every INPUT recorded through the replay file writer, the file read back and
#             played: the digest streams of both runs must be identical
#   draw      the same run drawn in software and not drawn at all gives the same digests
#   warm-up   the run after other stages played in the same process gives the digests of
#             a fresh process
# INPUT is the harness's --input: random:SEED, random:SEED:pause or careful:SEED (the one
# that plays on to the boss). Exit 77 (skipped) when the harness lacks what the check needs.
set -uo pipefail
sim=$1 check=$2 stage=$3 difficulty=$4 frames=$5
shift 5
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

usage=$("$sim" --help 2>&1 || true)
base=(--stage "$stage" --difficulty "$difficulty" --frames "$frames")
failed=0

# Digest lines only (the harness's timing line differs from run to run).
digests() { grep '^frame=' "$1" > "$2"; }

# Succeeds when the first file's digest lines are a prefix of the second's, saying where
# they part otherwise.
same_digests() {
    local a=$1 b=$2 what=$3
    local n
    n=$(wc -l < "$a")
    if [ "$n" -eq 0 ]; then
        echo "$what: no digests"
        return 1
    fi
    if ! head -n "$n" "$b" | cmp -s - "$a"; then
        echo "$what: digests differ"
        diff <(head -n "$n" "$b") "$a" | head -n 4
        return 1
    fi
    echo "$what: $n frames match"
}

for input in "$@"; do
    what="stage $stage difficulty $difficulty input $input"
    case $check in
    playback)
        if ! "$sim" "${base[@]}" --input "$input" --check-playback > "$tmp/out" 2>&1; then
            echo "$what:"; cat "$tmp/out"; failed=1
        else
            tail -n 1 "$tmp/out" | sed "s/^/$what: /"
        fi
        ;;
    file)
        if [[ $usage != *--record* ]]; then
            echo "corvel-sim has no --record yet"
            exit 77
        fi
        "$sim" "${base[@]}" --input "$input" --digest-every 1 --record "$tmp/run.rpl" > "$tmp/live" 2>&1 ||
            { echo "$what: recording failed"; cat "$tmp/live"; failed=1; continue; }
        # Playback runs no pause: as many loop frames as live always suffice.
        "$sim" --play "$tmp/run.rpl" --stage "$stage" --frames "$frames" --digest-every 1 > "$tmp/back" 2>&1 ||
            { echo "$what: playback failed"; cat "$tmp/back"; failed=1; continue; }
        digests "$tmp/live" "$tmp/live.d"
        digests "$tmp/back" "$tmp/back.d"
        same_digests "$tmp/live.d" "$tmp/back.d" "$what: replay file" || failed=1
        ;;
    draw)
        "$sim" "${base[@]}" --input "$input" --digest-every 1 --draw none > "$tmp/none" 2>&1 || failed=1
        "$sim" "${base[@]}" --input "$input" --digest-every 1 --draw software > "$tmp/soft" 2>&1 || failed=1
        digests "$tmp/none" "$tmp/none.d"
        digests "$tmp/soft" "$tmp/soft.d"
        if [ "$(wc -l < "$tmp/none.d")" -ne "$(wc -l < "$tmp/soft.d")" ]; then
            echo "$what: the runs differ in length"; failed=1
        fi
        same_digests "$tmp/none.d" "$tmp/soft.d" "$what: drawn in software" || failed=1
        ;;
    warm-up)
        if [[ $usage != *--warm-up* ]]; then
            echo "corvel-sim has no --warm-up"
            exit 77
        fi
        "$sim" "${base[@]}" --input "$input" --digest-every 1 > "$tmp/fresh" 2>&1 || failed=1
        digests "$tmp/fresh" "$tmp/fresh.d"
        # The same stage before itself played to its end, then every stage on other
        # difficulties and seeds.
        warm=(--warm-up "$stage:$(( (difficulty + 1) % 3 )):careful:101")
        for s in 0 1 2 3 4; do warm+=(--warm-up "$s:$(( (s + difficulty) % 3 )):careful:$(( s + 7 ))"); done
        "$sim" "${base[@]}" --input "$input" --digest-every 1 "${warm[@]}" > "$tmp/warm" 2>&1 || failed=1
        digests "$tmp/warm" "$tmp/warm.d"
        if [ "$(wc -l < "$tmp/fresh.d")" -ne "$(wc -l < "$tmp/warm.d")" ]; then
            echo "$what: the runs differ in length"; failed=1
        fi
        same_digests "$tmp/fresh.d" "$tmp/warm.d" "$what: after other stages" || failed=1
        ;;
    *)
        echo "unknown check $check"; exit 2
        ;;
    esac
done
exit $failed
