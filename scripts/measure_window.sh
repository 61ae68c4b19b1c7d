#!/usr/bin/env bash
# The game in a real window, as a player runs it on a machine without graphics hardware:
# under Xvfb (an X server whose OpenGL is Mesa's software rasteriser), for SECONDS each on
# the title and in the first stage, it measures
#   - the share of one core the whole process uses (utime + stime from /proc, all threads),
#   - frames per second and the 99th percentile of the interval between two presents
#     (the platform layer writes a timestamp per present to CORVEL_PRESENT_LOG).
# Each way of drawing is measured in the same run, one after the other:
#   own       the game's own choice (on this machine: its software drawing into the window)
#   opengl    SDL_RENDER_DRIVER=opengl: every draw through SDL's OpenGL renderer (llvmpipe)
# The title is kept from going into its demo by a cursor key now and then; the first stage
# is started from the title (Z, Z: a full run on EASY) and played holding Z, steering left
# and right. Sound goes to SDL's dummy driver, which mixes as a real one does.
# Installs Xvfb and xdotool (Debian's xvfb, xdotool) when missing; builds when needed.
#   scripts/measure_window.sh [BUILD_DIR] [SECONDS] [WAY...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))
ways=("$@")
[ ${#ways[@]} -gt 0 ] || ways=(own opengl)

. scripts/window_support.sh
install_missing
build_game "$build"

game_folder "$game"
game_settings 00
start_xvfb 1024x768
export SDL_AUDIODRIVER=dummy

ticks_per_s=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
wall_ns() { date +%s%N; }
# A key held for a few frames: the game reads the keys held at each frame.
press() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; }

# measure WAY SCENE KEYS...: SECONDS of the running game; KEYS is what to do meanwhile.
measure() {
    local way=$1 scene=$2 action=$3
    local t0 t1 c0 c1 w0 w1 load
    read -r _ t0 < <(tail -n 1 "$work/present.log")
    c0=$(cpu_ticks)
    w0=$(wall_ns)
    local end=$((SECONDS + seconds)) step=0
    while [ $SECONDS -lt $end ]; do
        sleep 1
        if ! kill -0 "$pid" 2> /dev/null; then
            echo "the game ended during the $scene ($way):" >&2
            cat "$work/game.log" >&2
            exit 1
        fi
        step=$((step + 1))
        case $action in
        title) [ $((step % 8)) -eq 0 ] && press Down && press Up ;;
        play) case $((step % 4)) in
              0) xdotool keyup Right keydown Left ;;
              2) xdotool keyup Left keydown Right ;;
              esac ;;
        esac
    done
    c1=$(cpu_ticks)
    w1=$(wall_ns)
    read -r _ t1 < <(tail -n 1 "$work/present.log")
    load=$(cut -d' ' -f1 /proc/loadavg)
    # The intervals between presents inside the window, shortest first.
    awk -v t0="$t0" -v t1="$t1" '$2 >= t0 && $2 <= t1 { if (n++) print ($2 - prev) / 1e6; prev = $2 }' \
        "$work/present.log" | sort -g > "$work/intervals"
    awk -v c="$((c1 - c0))" -v hz="$ticks_per_s" -v w="$((w1 - w0))" -v way="$way" -v scene="$scene" -v load="$load" '
        { iv[++m] = $1; sum += $1 }
        END {
            p99 = m > 0 ? iv[int(m * 0.99 + 0.999)] : 0
            fps = m > 0 ? m / (sum / 1000) : 0
            printf "  %-8s %-6s %6.1f %% of a core %7.2f frames/s   p99 interval %6.2f ms   longest %6.2f ms   load %s\n",
                way, scene, 100 * c / hz / (w / 1e9), fps, p99, iv[m], load
        }' "$work/intervals"
}

echo "== in a window under Xvfb, ${seconds} s each (share of one core for the whole process)"
for way in "${ways[@]}"; do
    rm -f "$work/present.log"
    case $way in
    own) driver= ;;
    *) driver=$way ;;
    esac
    (cd "$work" && CORVEL_PRESENT_LOG="$work/present.log" exec env ${driver:+SDL_RENDER_DRIVER=$driver} ./corvel \
        > "$work/game.log" 2>&1) &
    pid=$!
    for _ in $(seq 100); do [ -s "$work/present.log" ] && break; sleep 0.1; done
    sleep 3          # the opening may be skipped after its first 100 frames
    press z
    sleep 4          # into the title
    measure "$way" title title
    press z          # start: the difficulty list
    sleep 1
    press z          # EASY: the first stage
    sleep 4
    xdotool keydown z
    measure "$way" play play
    xdotool keyup z keyup Left keyup Right
    kill -TERM "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    pid=
done
