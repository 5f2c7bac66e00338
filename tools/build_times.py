#!/usr/bin/env python3
"""Build-time figures from a build tree's ninja log: the last build's wall time, its summed
compile and link time, and the slowest steps.

    tools/build_times.py [build/test] [--top 20]

Ninja appends one line per step as it finishes, with times from the start of its build, so
a build is a run of lines whose end times do not go back. Compile times read from a ccache hit are the cache's time, so measure a
fresh build with CCACHE_DISABLE=1 set.
"""
import argparse
import os
import sys


def last_build(path):
    builds, current, last_end = [], [], None
    with open(path) as log:
        for line in log:
            if line.startswith('#'):
                continue
            fields = line.rstrip('\n').split('\t')
            if len(fields) < 4:
                continue
            start, end, output = int(fields[0]), int(fields[1]), fields[3]
            if last_end is not None and end < last_end:
                builds.append(current)
                current = []
            current.append((start, end, output))
            last_end = end
    builds.append(current)
    return builds[-1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('build', nargs='?', default='build/test')
    parser.add_argument('--top', type=int, default=20)
    args = parser.parse_args()
    log = os.path.join(args.build, '.ninja_log')
    if not os.path.exists(log):
        print(f'no ninja log in {args.build}', file=sys.stderr)
        return 1
    steps = last_build(log)
    if not steps:
        print('the log holds no build', file=sys.stderr)
        return 1
    wall = max(e for _, e, _ in steps) - min(s for s, _, _ in steps)
    compiles = [(e - s, o) for s, e, o in steps if o.endswith('.o')]
    links = [(e - s, o) for s, e, o in steps if not o.endswith('.o')]
    print(f'{len(steps)} steps, wall {wall / 1000:.1f} s')
    print(f'{len(compiles)} compiles, {sum(d for d, _ in compiles) / 1000:.1f} s summed')
    print(f'{len(links)} other steps (links, archives), {sum(d for d, _ in links) / 1000:.1f} s summed')
    print(f'slowest {args.top}:')
    for duration, output in sorted(compiles + links, reverse=True)[:args.top]:
        print(f'  {duration / 1000:8.1f} s  {output}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
