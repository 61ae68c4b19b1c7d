#!/usr/bin/env bash
# Checks that the tracked C and C++ files are laid out as .clang-format says, changing none
# of them: lists the files clang-format would change and fails (exit 1) when there are any,
# exits 0 when every file is clean (2 when the check cannot run).
#   CLANG_FORMAT   the formatter (default: clang-format-19, which scripts/setup.sh installs;
#                  other versions lay some lines out differently)
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=${CLANG_FORMAT:-clang-format-19}
if ! command -v "$formatter" >/dev/null 2>&1; then
    echo "check_format: $formatter not found; ./scripts/setup.sh installs it" >&2
    exit 2
fi
if [ ! -f .clang-format ]; then
    echo "check_format: no .clang-format in $(pwd)" >&2
    exit 2
fi
if ! "$formatter" --style=file --assume-filename=main.cpp --dump-config > /dev/null; then
    echo "check_format: $formatter cannot read .clang-format" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each file is formatted into the temporary folder and compared with itself; a file the
# formatter cannot handle is listed apart.
git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.h' '*.hh' '*.hpp' > "$work/files"
total=$(tr -cd '\0' < "$work/files" | wc -c)
xargs -0 -r -n 16 -P "$(nproc)" sh -c '
    formatter=$1 work=$2; shift 2
    out=$(mktemp "$work/out.XXXXXX")
    for f; do
        if ! "$formatter" --style=file "$f" > "$out" 2> "$out.err"; then
            echo "$f" >> "$work/failed.$$"
            sed "s|^|$f: |" "$out.err" >&2
        elif ! cmp -s "$out" "$f"; then
            echo "$f" >> "$work/differ.$$"
        fi
    done
    rm -f "$out" "$out.err"' sh "$formatter" "$work" < "$work/files"

status=0
if compgen -G "$work/failed.*" > /dev/null; then
    echo "check_format: $formatter could not format these files:"
    sort "$work"/failed.* | sed 's/^/  /'
    status=2
fi
if compgen -G "$work/differ.*" > /dev/null; then
    differ=$(sort "$work"/differ.*)
    echo "check_format: $(wc -l <<< "$differ") of $total files are not formatted:"
    sed 's/^/  /' <<< "$differ"
    echo "check_format: '$formatter -i FILE...' formats them"
    [ "$status" -ne 0 ] || status=1
fi
[ "$status" -ne 0 ] || echo "check_format: all $total files are formatted"
exit "$status"
