#!/usr/bin/env bash
# The whole game road on every difficulty, headless: build, then for EASY, NORMALY and
# HARD a live full run with the careful player (the title, five stages, the ending, the
# report with the replay saved, the ranking), the saved replay played back from each of
# the five stages, and a second live run that must repeat the first. Each road runs in
# a scratch folder of its own. The exit status is 0 only when every road finished and
# every played-back stage matched.
#   extra arguments are passed to corvel-road (e.g. --seed 7 or --lives 5)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh >/dev/null
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
for d in 0 1 2; do
    echo "== difficulty $d"
    if ! build/game/corvel-road --difficulty "$d" --from 0,1,2,3,4 --again "$@" 2>/dev/null | grep -v '^->'; then
        status=1
    fi
done
exit $status
