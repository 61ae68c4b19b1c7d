#!/usr/bin/env bash
# Pictures of the whole game, headless, for a reviewer to look at in one place:
#   scripts/gallery.sh DIR
# builds what is missing, then writes into DIR as PNG files
#   screen-NAME.png   every screen in each of its states, with the in-game panels
#                     (the screen tour, build/game/corvel-gallery);
#   dialog-NAME.png   the start-up dialogs;
#   stageN-start.png, stageN-fight.png, stageN-boss.png
#                     three moments of each stage, played by the careful player with
#                     99 lives (corvel-sim), on EASY, NORMALY or HARD as listed below;
#   contact-sheet.png all of them, labelled, on one sheet;
# and refreshes the three pictures the README shows (docs/pictures/: the title, a fight
# and a stage result), made small. ImageMagick is installed when missing.
set -euo pipefail
if [ $# -ne 1 ]; then
    echo "usage: scripts/gallery.sh DIR" >&2
    exit 2
fi
started=$(date +%s)
mkdir -p "$1"
out=$(cd "$1" && pwd)
cd "$(dirname "$0")/.."
root=$(pwd)

EXTRA_PACKAGES=imagemagick BUILD_TARGETS="corvel-gallery corvel-sim standin_data" ./scripts/setup.sh >/dev/null

# ImageMagick's own programs: the ones in /usr/bin first, where a stand-in of the same
# name may come earlier on PATH.
find_tool() {
    local candidate
    for candidate in "/usr/bin/$1" $(type -aP "$1" || true); do
        if [ -x "$candidate" ] && "$candidate" -version 2>/dev/null | grep -q 'ImageMagick'; then
            echo "$candidate"
            return 0
        fi
    done
    echo "gallery: ImageMagick's $1 not found" >&2
    return 1
}
convert=$(find_tool convert)
montage=$(find_tool montage)

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
raw="$work/raw"
mkdir -p "$raw"

# Stage (0-based), difficulty (0 EASY, 1 NORMALY, 2 HARD).
stages=("0 1" "1 0" "2 2" "3 1" "4 2")
difficulty_names=(EASY NORMALY HARD)

# One stage's moments: a run without drawing picks the frames, then a drawn run to each
# frame keeps its last picture.
stage_moments() {
    local stage=$1 difficulty=$2 name frame
    local common=(--stage "$stage" --difficulty "$difficulty" --input careful:1 --lives 99)
    build/game/corvel-sim "${common[@]}" --frames 40000 --dump-every 30 --digest-every 30 >"$work/dump$stage.txt"
    python3 scripts/gallery_moments.py <"$work/dump$stage.txt" >"$work/moments$stage.txt"
    while read -r name frame; do
        local shots="$work/shots-$stage-$name"
        mkdir -p "$shots"
        build/game/corvel-sim "${common[@]}" --frames "$frame" --draw software --shots "$shots" \
            --shot-every "$frame" >/dev/null
        mv "$shots/frame$(printf %06d "$frame").bmp" "$raw/stage$((stage + 1))-$name.bmp"
    done <"$work/moments$stage.txt"
}

pids=()
build/game/corvel-gallery "$raw" >"$work/stops.txt" &
pids+=($!)
for s in "${stages[@]}"; do
    read -r stage difficulty <<<"$s"
    stage_moments "$stage" "$difficulty" &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
if [ $status -ne 0 ]; then
    echo "gallery: a run failed (see above)" >&2
    exit 1
fi

rm -f "$out"/screen-*.png "$out"/dialog-*.png "$out"/stage*-*.png "$out"/contact-sheet.png
for f in "$raw"/*; do
    base=$(basename "$f")
    "$convert" "$f" "$out/${base%.*}.png"
done

# The contact sheet: the screens in the tour's order, the dialogs, then the stages.
sheet=()
while read -r stop; do sheet+=(-label "$stop" "$out/screen-$stop.png"); done <"$work/stops.txt"
for f in "$out"/dialog-*.png; do
    name=$(basename "$f" .png)
    sheet+=(-label "$name" "$f")
done
for s in "${stages[@]}"; do
    read -r stage difficulty <<<"$s"
    for moment in start fight boss; do
        f="$out/stage$((stage + 1))-$moment.png"
        [ -f "$f" ] && sheet+=(-label "stage$((stage + 1))-$moment ${difficulty_names[$difficulty]}" "$f")
    done
done
"$montage" -background "#202020" -fill "#e8e8e8" -pointsize 12 -geometry 256x192+4+4 -tile 8x -depth 8 \
    "${sheet[@]}" "$out/contact-sheet.png"

# The README's three pictures, at half size.
pictures="$root/docs/pictures"
mkdir -p "$pictures"
readme_picture() {
    "$convert" "$out/$1" -resize 50% -strip "$pictures/$2"
}
readme_picture screen-title-main-start.png title.png
readme_picture stage3-fight.png fight.png
readme_picture screen-result-stage1.png result.png

count=$(find "$out" -maxdepth 1 -name '*.png' ! -name contact-sheet.png | wc -l)
echo "gallery: $count pictures and contact-sheet.png in $out; README pictures in docs/pictures ($(($(date +%s) - started)) s)"
if [ "$count" -lt 40 ]; then
    echo "gallery: fewer than 40 pictures" >&2
    exit 1
fi
