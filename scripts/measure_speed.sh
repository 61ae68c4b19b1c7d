#!/usr/bin/env bash
# The speed and size figures of the README's developer section, measured on this machine
# from a Release build (default build/, built when missing). Figures on a shared machine
# swing from run to run, so each part also gives its figures as ratios to one another,
# which hold far better:
#   1. the heavy frame's update pass and draw passes (corvel_bench, median per pass), and
#      each draw pass over the update pass;
#   2. corvel-sim playing each stage, not drawing and drawing in software: frames per
#      second over three runs with random input (seeds 1 to 3; a random player seldom lives
#      long) and three with the careful player, each for at most its first 5000 frames, and
#      the undrawn runs over the drawn ones;
#   3. peak memory (/usr/bin/time -v): corvel-sim drawing the whole first stage in software (careful player), and
#      the program itself for 20 seconds under SDL's dummy drivers;
#   4. the program's first frame: from its start (exec) to its first Present, through a perf
#      probe (needs perf and the rights to add probes; skipped otherwise).
# The window's own figures (a real window under Xvfb): scripts/measure_window.sh.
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

echo "== heavy frame (corvel_bench, median per pass; over the update pass)"
"$game/corvel_bench" --benchmark_filter='Heavy' 2> /dev/null |
    sed -n 's/^\(BM_[^ ]*\).*median_us=\([0-9.k]*\).*/\1 \2/p' |
    awk '{ m = $2; k = sub("k$", "", m); us = m * (k ? 1000 : 1) }
        $1 ~ /^BM_HeavyUpdatePass/ { what = "update pass"; update = us }
        $1 ~ /:0/ { what = "draw pass, null" }
        $1 ~ /:1/ { what = "draw pass, recording" }
        $1 ~ /:2/ { what = "draw pass, software" }
        { printf "  %-24s %9.1f us", what, us; if (update && what != "update pass") printf "  %7.2f x", us / update; printf "\n" }'

echo "== each stage headless, seeds 1-3, at most 5000 frames (frames/s; not drawn over drawn in software)"
# frames/s of three runs together: stage, input, draw mode
fps() {
    local frames=0 ms=0 line
    for seed in 1 2 3; do
        line=$("$game/corvel-sim" --stage "$1" --difficulty 1 --input "$2:$seed" --frames 5000 --draw "$3" | grep '^frames=')
        frames=$((frames + $(sed 's/^frames=\([0-9]*\).*/\1/' <<< "$line")))
        ms=$(awk -v a="$ms" -v b="$(sed 's/.*ms=\([0-9.]*\).*/\1/' <<< "$line")" 'BEGIN { print a + b }')
    done
    awk -v f="$frames" -v m="$ms" 'BEGIN { printf "%.0f", f / (m / 1000) }'
}
for stage in 0 1 2 3 4; do
    rn=$(fps $stage random none) rs=$(fps $stage random software)
    cn=$(fps $stage careful none) cs=$(fps $stage careful software)
    awk -v s=$((stage + 1)) -v rn="$rn" -v rs="$rs" -v cn="$cn" -v cs="$cs" 'BEGIN {
        printf "  stage %d  random: %7d, drawn %5d (%4.0f x)   careful: %7d, drawn %5d (%4.0f x)\n", s, rn, rs, rn / rs, cn, cs, cn / cs }'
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
