#!/usr/bin/env python3
"""Fails when the folders of the code include each other in a circle.

A unit is a folder holding code, or a sub-folder of one (frame/core is a unit of its own,
apart from frame). A unit depends on another when one of its files includes a file of
the other. The units must form layers: no unit may reach itself again through its
includes. Prints the units each one includes, with --graph, and on a circle the units
in it with one include line for each step.
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
FOLDERS = ['frame', 'sound', 'play', 'enemies', 'stages', 'movers', 'parts', 'frontend',
           'platform', 'updater', 'tools', 'tests', 'bench']
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_edges():
    edges = {}  # unit -> {unit: (file, included)}
    for folder in FOLDERS:
        for path, dirs, files in os.walk(os.path.join(ROOT, folder)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(('.h', '.cpp', '.c')):
                    continue
                source = os.path.relpath(os.path.join(path, name), ROOT)
                unit = os.path.dirname(source)
                edges.setdefault(unit, {})
                with open(os.path.join(ROOT, source), errors='replace') as f:
                    for line in f:
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        if not os.path.exists(os.path.join(ROOT, target)):
                            target = os.path.normpath(os.path.join(unit, target))
                        other = os.path.dirname(target)
                        if other != unit and os.path.exists(os.path.join(ROOT, target)):
                            edges[unit].setdefault(other, (source, m.group(1)))
    return edges


def find_cycle(edges):
    state = {}  # unit -> 1 on the path, 2 done
    path = []

    def visit(unit):
        state[unit] = 1
        path.append(unit)
        for other in sorted(edges.get(unit, {})):
            if state.get(other) == 1:
                return path[path.index(other):] + [other]
            if other not in state:
                found = visit(other)
                if found:
                    return found
        path.pop()
        state[unit] = 2
        return None

    for unit in sorted(edges):
        if unit not in state:
            found = visit(unit)
            if found:
                return found
    return None


def main():
    edges = read_edges()
    if '--graph' in sys.argv[1:]:
        for unit in sorted(edges):
            print(unit, '->', ' '.join(sorted(edges[unit])))
    cycle = find_cycle(edges)
    if cycle is None:
        print('include check: %d units, no circle of includes' % len(edges))
        return 0
    print('include check: these units include each other in a circle:', ' -> '.join(cycle))
    for a, b in zip(cycle, cycle[1:]):
        source, included = edges[a][b]
        print('  %s includes "%s"' % (source, included))
    return 1


if __name__ == '__main__':
    sys.exit(main())
