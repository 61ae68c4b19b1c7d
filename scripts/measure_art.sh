#!/usr/bin/env bash
# How the play field reads with the stand-in art, per stage (tools/art_figures.h defines
# both figures exactly):
#   - edges: the share of play-field pixels (x 120..519, every row) on a strong luminance
#     edge (|Sobel x| + |Sobel y| > 384 on 0.299 R + 0.587 G + 0.114 B) in the frame drawn
#     in software 60 frames into the stage on NORMALY, nobody playing; then the median and
#     the most over the five stages;
#   - contrast: of the aircraft's and the enemy bullets' draws in every 60th frame of the
#     stage's first 6000 (NORMALY, the careful player with 99 lives), how many stand at a
#     WCAG contrast of 3:1 or more against the pixels around them, and the aircraft's lowest;
#     draws mostly hidden (under the side panels, the head-up display or other bullets) are
#     not counted, only shown in the last column.
# --edge-maps DIR writes each stage's frame with its strong-edge pixels in red (PPM files).
# The figures are of the stand-in data the build wrote into BUILD_DIR/game; a Release build
# (default build/) is made when the tool is missing.
#   scripts/measure_art.sh [BUILD_DIR] [--frames N] [--every K] [--edges-only] [--edge-maps DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
    build=$1
    shift
fi
if [ ! -x "$build/game/measure_art" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
    cmake --build "$build" -j "$(nproc)" > /dev/null
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
exec "$build/game/measure_art" "$@"
