#!/usr/bin/env bash
# The game's window under Xvfb, an X server without a window manager (as on a kiosk or an
# arcade cabinet), on a 1280x960 screen. For each way of drawing (own: the game's choice,
# on this machine its software drawing; opengl: SDL_RENDER_DRIVER=opengl) it checks
#   - the start: no message box; standard error says at most one line (the one that says
#     the game plays without sound, on a machine without a sound device);
#   - scaling: resized to each size of the table below, the picture lies where it should
#     (the largest whole scale that fits, centred; shrunk only below 640x480);
#   - holding still: unfocused, covered by another program's window and uncovered again,
#     the window shows the very frame it showed before;
#   - full screen: the window covers the whole screen and the picture fills it at 2x;
#   - a message box (the music library taken away): centred on the game window, and the
#     game goes on once it is dismissed.
# One line per check, PASS or FAIL; the exit status is 1 when any failed. The screenshots
# stay in OUT_DIR when one is given. Sound is left to the machine (no SDL_AUDIODRIVER).
# Installs Xvfb, xdotool, x11-utils and ImageMagick (Debian's xvfb, xdotool, x11-utils,
# imagemagick) when missing; builds when needed.
#   scripts/check_window.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
keep=${2:-}

. scripts/window_support.sh
extra=()
command -v xwininfo > /dev/null && command -v xmessage > /dev/null || extra+=(x11-utils)
[ -x /usr/bin/import ] && [ -x /usr/bin/convert ] || extra+=(imagemagick)
install_missing "${extra[@]}"
build_game "$build"

game_folder "$game"
shots=${keep:-$work/shots}
mkdir -p "$shots"
start_xvfb 1280x960

failed=0
say() { # say PASS|FAIL TEXT
    echo "  $1  $2"
    [ "$1" = PASS ] || failed=1
}
# Where the picture lies in a screenshot: the box around everything not black. A black
# rim is put round it first, so that only black is trimmed, whatever colour the picture's
# own edges are; the offsets are then one pixel too large.
picture_at() {
    local w h x y
    read -r w h x y < <(/usr/bin/convert "$1" -bordercolor black -border 1 -fuzz 3% -trim \
        -format '%w %h %X %Y' info:- 2> /dev/null)
    echo "${w}x${h}+$((x - 1))+$((y - 1))"
}
window_of_game() { xdotool search --name Tovarine 2> /dev/null | head -n 1; }
windows_shown() { xwininfo -root -children | grep -c '^ *0x.*"' || true; }

# start WAY FULL: the game, past its opening into the title.
start() {
    local way=$1
    game_settings "$2"
    (cd "$work" && exec env ${way:+SDL_RENDER_DRIVER=$way} ./corvel > "$work/game.out" 2> "$work/game.err") &
    pid=$!
    for _ in $(seq 100); do [ -n "$(window_of_game)" ] && break; sleep 0.1; done
    if [ -z "$(window_of_game)" ]; then
        echo "  FAIL  no game window after 10 s: $(head -c 400 "$work/game.err" | tr '\n' ' ')"
        exit 1
    fi
    sleep 4  # the opening may be skipped after its first 100 frames
    xdotool mousemove 640 480 key z  # the key goes to the window under the pointer
    sleep 3
}
stop() {
    kill -TERM "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    pid=
}

for way in own opengl; do
    driver=
    [ "$way" = own ] || driver=$way
    echo "== $way"
    start "$driver" 00
    w=$(window_of_game)
    lines=$(wc -l < "$work/game.err")
    shown=$(windows_shown)
    if [ "$shown" -eq 1 ] && [ "$lines" -le 1 ]; then
        say PASS "start: the game window alone, $lines line on stderr: $(head -c 200 "$work/game.err" | tr '\n' ' ')"
    else
        say FAIL "start: $shown windows shown, $lines lines on stderr: $(head -c 400 "$work/game.err" | tr '\n' ' ')"
    fi

    xdotool windowmove "$w" 0 0
    while read -r size expected; do
        xdotool windowsize "$w" "${size%x*}" "${size#*x}"
        sleep 1.5
        import -window "$w" "$shots/$way-$size.png"
        at=$(picture_at "$shots/$way-$size.png")
        if [ "$at" = "$expected" ]; then say PASS "window $size: picture $at"
        else say FAIL "window $size: picture $at, wanted $expected"; fi
    done << 'EOF'
640x480 640x480+0+0
1000x500 640x480+180+10
900x700 640x480+130+110
1280x960 1280x960+0+0
1279x959 640x480+319+239
600x400 533x400+33+0
320x240 320x240+0+0
EOF

    # Another program's window beside the game takes the focus, so the game holds still;
    # then it passes over the game and away again.
    xdotool windowsize "$w" 800 600
    sleep 1
    xmessage -geometry 400x300+860+640 "another program" &
    other=$!
    for _ in $(seq 50); do xdotool search --name '^xmessage$' > /dev/null 2>&1 && break; sleep 0.1; done
    o=$(xdotool search --name '^xmessage$' | head -n 1)
    xdotool windowfocus "$w"
    sleep 0.5
    xdotool windowfocus "$o"
    sleep 1
    import -window root -crop 800x600+0+0 "$shots/$way-still.png"
    xdotool windowmove "$o" 150 100
    sleep 1
    import -window root -crop 800x600+0+0 "$shots/$way-covered.png"
    xdotool windowmove "$o" 860 640
    sleep 1
    import -window root -crop 800x600+0+0 "$shots/$way-uncovered.png"
    covered=$(/usr/bin/compare -metric AE "$shots/$way-still.png" "$shots/$way-covered.png" null: 2>&1 || true)
    changed=$(/usr/bin/compare -metric AE "$shots/$way-still.png" "$shots/$way-uncovered.png" null: 2>&1 || true)
    if [ "$covered" != 0 ] && [ "$changed" = 0 ]; then
        say PASS "held still, covered ($covered pixels differ) and uncovered: the same frame as before"
    else
        say FAIL "held still, covered ($covered pixels differ) and uncovered: $changed pixels differ from before"
    fi
    kill "$other" 2> /dev/null || true
    wait "$other" 2> /dev/null || true
    other=
    stop

    start "$driver" 01
    geometry=$(xwininfo -id "$(window_of_game)" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 }
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } END { print w "x" h "+" x "+" y }')
    import -window root "$shots/$way-full-screen.png"
    at=$(picture_at "$shots/$way-full-screen.png")
    if [ "$geometry" = 1280x960+0+0 ] && [ "$at" = 1280x960+0+0 ]; then
        say PASS "full screen: window $geometry, picture $at"
    else
        say FAIL "full screen: window $geometry, picture $at, wanted both 1280x960+0+0"
    fi
    stop

    mv "$work/Ayame.dll" "$work/Ayame.away"
    start "$driver" 00
    box=$(xdotool search --name '^ERROR$' 2> /dev/null | head -n 1 || true)
    centre() { xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 }
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } END { print int(x + w / 2) "," int(y + h / 2) }'; }
    if [ -n "$box" ]; then
        box_at=$(centre "$box")
        game_at=$(centre "$(window_of_game)")
        read -r bx by gx gy <<< "${box_at/,/ } ${game_at/,/ }"
        import -window root "$shots/$way-message-box.png"
        xdotool mousemove "$bx" "$by" key Return
        sleep 2
        if [ $((bx - gx)) -ge -1 ] && [ $((bx - gx)) -le 1 ] && [ $((by - gy)) -ge -1 ] && [ $((by - gy)) -le 1 ] &&
            [ -z "$(xdotool search --name '^ERROR$' 2> /dev/null)" ] && kill -0 "$pid" 2> /dev/null; then
            say PASS "message box: centred at $box_at on the game window's $game_at, dismissed with Enter"
        else
            say FAIL "message box: centred at $box_at, the game window's centre $game_at (or it stayed)"
        fi
    else
        say FAIL "message box: none shown without the music library"
    fi
    stop
    mv "$work/Ayame.away" "$work/Ayame.dll"
done
[ -n "$keep" ] && echo "screenshots in $keep"
exit $failed
