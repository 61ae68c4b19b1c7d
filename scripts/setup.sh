#!/usr/bin/env bash
# Installs the packages the build needs (Debian or Ubuntu) when any is missing, then
# configures and builds the game, its tools and tests, which also writes the stand-in data.
#   BUILD_DIR        build folder (default: build)
#   EXTRA_PACKAGES   more packages to install when missing
#   BUILD_TARGETS    what to build (default: everything)
#   extra arguments are passed to the CMake configure step
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-ipafont-gothic
          libc-bin libgtest-dev libbenchmark-dev python3 clang-format-19)
read -r -a extra_packages <<< "${EXTRA_PACKAGES:-}"
packages+=("${extra_packages[@]}")

if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "setup: dpkg-query not found; install these packages by hand: ${packages[*]}" >&2
else
    missing=()
    for p in "${packages[@]}"; do
        if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
            missing+=("$p")
        fi
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        sudo=()
        if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
        echo "setup: installing ${missing[*]}"
        "${sudo[@]}" apt-get update
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
    fi
fi

build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "$@"
read -r -a targets <<< "${BUILD_TARGETS:-}"
cmake --build "$build_dir" -j "$(nproc)" ${targets[@]+--target "${targets[@]}"}
