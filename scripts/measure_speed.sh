#!/usr/bin/env bash
# The speed and size figures of the README's developer section, measured on this machine
# from a Release build (default build/, built when missing):
#   1. the heavy frame's update pass and draw passes (corvel_bench, median per pass);
#   2. corvel-sim playing the first stage, not drawing and drawing in software: frames per
#      second over five runs with random input (seeds 1 to 5; a random player seldom lives
#      long) and five with the careful player (which plays the whole stage, its boss too);
#   3. peak memory (/usr/bin/time -v): corvel-sim drawing the whole first stage in software (careful player), and
#      the program itself for 20 seconds under SDL's dummy drivers;
#   4. the program's first frame: from its start (exec) to its first Present, through a perf
#      probe (needs perf and the rights to add probes; skipped otherwise).
#   scripts/measure_speed.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -x "$build/game/corvel-sim" ] || [ ! -x "$build/game/corvel_bench" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
    cmake --build "$build" -j "$(nproc)" > /dev/null
fi
game=$(cd "$build/game" && pwd)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "== heavy frame (corvel_bench, median per pass)"
"$game/corvel_bench" --benchmark_filter='Heavy' 2> /dev/null |
    sed -n 's/^\(BM_[^ ]*\).*median_us=\([0-9.k]*\).*/\1 \2/p' |
    while read -r name median; do
        median=$(awk -v m="$median" 'BEGIN { k = sub("k$", "", m); printf "%.1f", m * (k ? 1000 : 1) }')
        case $name in
        BM_HeavyUpdatePass*) what="update pass" ;;
        *:0*) what="draw pass, null" ;;
        *:1*) what="draw pass, recording" ;;
        *:2*) what="draw pass, software" ;;
        *) what=$name ;;
        esac
        printf '  %-24s %s us\n' "$what" "$median"
    done

echo "== first stage headless, seeds 1-5"
for run in "random none" "random software" "careful none" "careful software"; do
    read -r input draw <<< "$run"
    frames=0 ms=0
    for seed in 1 2 3 4 5; do
        line=$("$game/corvel-sim" --stage 0 --difficulty 1 --input "$input:$seed" --frames 100000 --draw "$draw" |
            grep '^frames=')
        f=$(sed 's/^frames=\([0-9]*\).*/\1/' <<< "$line")
        m=$(sed 's/.*ms=\([0-9.]*\).*/\1/' <<< "$line")
        frames=$((frames + f))
        ms=$(awk -v a="$ms" -v b="$m" 'BEGIN { print a + b }')
    done
    awk -v f="$frames" -v m="$ms" -v i="$input" -v d="$draw" \
        'BEGIN { printf "  %-7s input, drawing %-8s %6d frames in %8.1f ms: %7.0f frames/s\n", i, d, f, m, f / (m / 1000) }'
done

peak() { grep 'Maximum resident' | awk '{ printf "%.1f MB", $NF / 1024 }'; }
echo "== peak memory"
printf '  corvel-sim, first stage drawn in software: '
/usr/bin/time -v "$game/corvel-sim" --stage 0 --input careful:1 --frames 100000 --draw software 2>&1 > /dev/null | peak
echo
printf '  corvel, 20 s under the dummy drivers:      '
(cd "$game" && /usr/bin/time -v timeout -s INT 20 ./corvel 2>&1 > /dev/null | peak) || true
echo

echo "== first frame of the program"
if command -v perf > /dev/null && perf probe -q -x "$game/corvel" --add Present 2> /dev/null; then
    data=$(mktemp)
    (cd "$game" && timeout -s INT 3 perf record -q -e probe_corvel:Present -e sched:sched_process_exec -o "$data" ./corvel \
        > /dev/null 2>&1) || true
    perf script -i "$data" 2> /dev/null | awk '
        /sched_process_exec/ && !start { sub(":", "", $4); start = $4 }
        /probe_corvel:Present/ && start && !first { sub(":", "", $4); first = $4 }
        END { if (first) printf "  %.0f ms from start to the first Present\n", (first - start) * 1000; else print "  no frame seen" }'
    perf probe -q --del probe_corvel:Present || true
    rm -f "$data"
else
    echo "  skipped: needs perf and the rights to add a probe"
fi
