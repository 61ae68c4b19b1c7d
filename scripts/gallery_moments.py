#!/usr/bin/env python3
"""Picks three moments of a stage from a corvel-sim run printed with --digest-every K and
--dump-every K: its start, a busy fight and its boss. Prints "NAME FRAME" lines.

A boss is an enemy of six or more root parts standing in the upper play field; the boss
moment is the sample of the run's second half with a boss and the most enemy bullets. The
busy fight is the sample before the first boss with the most bullets and enemies."""
import re
import sys

START_FRAME = 240
BOSS_ROOTS = 6


def samples(lines):
    """(frame, bullets, enemies, boss on screen) per sample, in order."""
    out = {}
    for line in lines:
        m = re.match(r"frame=(\d+) .* bullets=(\d+) .* enemies=(\d+)", line)
        if m:
            frame = int(m.group(1))
            out[frame] = [frame, int(m.group(2)), int(m.group(3)), False]
            continue
        m = re.match(r"enemy \d+ .* x=(-?[\d.]+) y=(-?[\d.]+) .*", line)
        if m and out:
            x, y = float(m.group(1)), float(m.group(2))
            roots = len(re.findall(r" root\d+=", line))
            if roots >= BOSS_ROOTS and 120 <= x <= 520 and 0 <= y <= 330:
                out[max(out)][3] = True
    return [tuple(v) for _, v in sorted(out.items())]


def main():
    run = samples(sys.stdin.read().splitlines())
    if not run:
        sys.exit("gallery_moments: no samples in the input")
    last = run[-1][0]
    bosses = [s for s in run if s[3]]
    late = [s for s in bosses if s[0] >= last // 2 and s[0] <= last - 300] or bosses
    first_boss = bosses[0][0] if bosses else last
    fights = [s for s in run if START_FRAME + 300 <= s[0] < first_boss and not s[3]] or run
    busy = max(fights, key=lambda s: (s[1] + 3 * s[2], -s[0]))
    print("start", START_FRAME)
    print("fight", busy[0])
    if late:
        boss = max(late, key=lambda s: (s[1], -s[0]))
        print("boss", boss[0])


if __name__ == "__main__":
    main()
