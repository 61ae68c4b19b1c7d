# Sourced by the scripts that run the game in a window under Xvfb (measure_window.sh,
# check_window.sh), from the top of the tree.
#   install_missing PACKAGE...  Xvfb and xdotool (Debian's xvfb, xdotool) when missing,
#                               and the Debian packages named, with apt-get (through sudo
#                               when not root)
#   build_game BUILD_DIR        builds the program when it is not there; sets $game to
#                               the folder it is in
#   game_folder GAME_DIR        sets up $work, a folder of its own (removed at exit): the
#                               program and its music library copied in, links to the data,
#                               empty folders for what the game writes
#   game_settings FULL          a settings file that skips the options dialog (92 bytes:
#                               FULL 00 windowed or 01 full screen, full colour, sound on,
#                               talks shown, both volumes 10, the default pad buttons)
#   start_xvfb SCREEN           Xvfb on a free display with a screen of SCREEN (WxH), made
#                               the DISPLAY
# At exit the game ($pid), another program ($other) and Xvfb are ended.

install_missing() {
    local need=("$@") sudo=()
    command -v Xvfb > /dev/null || need+=(xvfb)
    command -v xdotool > /dev/null || need+=(xdotool)
    [ ${#need[@]} -gt 0 ] || return 0
    if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
    "${sudo[@]}" apt-get install -y "${need[@]}" > /dev/null 2>&1 ||
        { "${sudo[@]}" apt-get update > /dev/null && "${sudo[@]}" apt-get install -y "${need[@]}" > /dev/null; }
}

build_game() {
    if [ ! -x "$1/game/corvel" ]; then
        cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=Release > /dev/null
        cmake --build "$1" -j "$(nproc)" --target corvel > /dev/null
    fi
    game=$(cd "$1/game" && pwd)
}

work=
xvfb=
pid=
other=
window_cleanup() {
    [ -n "$other" ] && kill "$other" 2> /dev/null
    [ -n "$pid" ] && kill -TERM "$pid" 2> /dev/null && wait "$pid" 2> /dev/null
    [ -n "$xvfb" ] && kill -TERM "$xvfb" 2> /dev/null && wait "$xvfb" 2> /dev/null
    [ -n "$work" ] && rm -rf "$work"
}
trap window_cleanup EXIT

game_folder() {
    work=$(mktemp -d)
    cp "$1/corvel" "$1/Ayame.dll" "$work/"
    for f in "$1"/*.dat "$1"/*.rpl; do ln -s "$f" "$work/"; done
    mkdir -p "$work/replay" "$work/screen" "$work/system"
}

game_settings() {
    head -c 92 /dev/zero > "$work/config.dat"
    local at value
    for at_value in "0 $1" "1 01" "2 01" "6 01" "8 0a" "10 0a" "24 01" "44 07"; do
        read -r at value <<< "$at_value"
        printf "\\x$value" | dd of="$work/config.dat" bs=1 seek="$at" conv=notrunc status=none
    done
}

start_xvfb() {
    local display=90
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 "$1x24" -nolisten tcp > "$work/xvfb.log" 2>&1 &
    xvfb=$!
    # The lock against a second copy lives in XDG_RUNTIME_DIR: one of its own, so that a
    # game running elsewhere on the machine does not stop this one.
    export DISPLAY=":$display" XDG_RUNTIME_DIR="$work"
    for _ in $(seq 50); do xdotool getdisplaygeometry > /dev/null 2>&1 && break; sleep 0.1; done
}
