#!/usr/bin/env bash
# The wait after a one-file change: each file given gets a line appended (a real change, which
# the compiler cache can't answer), then the build tree builds everything that depends on it
# (its recompile and every relink); the file is put back as it was and the tree built again.
#
#   tools/rebuild_times.sh BUILD_DIR FILE...     (VEXMOOR_JOBS sets the parallelism, default 5)
#
# Prints "<seconds> s  <file>" per file and the machine's load when each started.
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 BUILD_DIR FILE..." >&2
  exit 2
fi
build="$1"
shift
jobs="${VEXMOOR_JOBS:-5}"
cmake --build "$build" -j "$jobs" >/dev/null
kept=""
restore() { if [ -n "$kept" ]; then cp -p "$kept" "$file"; rm -f "$kept"; kept=""; fi; }
trap restore EXIT
for file in "$@"; do
  kept="$(mktemp)"
  cp -p "$file" "$kept"
  printf '\n// rebuild probe %s\n' "$(date +%s%N)" >> "$file"
  load="$(cut -d' ' -f1 /proc/loadavg)"
  started=$(date +%s.%N)
  cmake --build "$build" -j "$jobs" >/dev/null
  ended=$(date +%s.%N)
  restore
  awk -v a="$started" -v b="$ended" -v f="$file" -v l="$load" 'BEGIN { printf "%7.1f s  %s  (load %s)\n", b - a, f, l }'
  cmake --build "$build" -j "$jobs" >/dev/null
done
