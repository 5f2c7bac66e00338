#!/usr/bin/env bash
# Builds the fuzz targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# (build/fuzz) and runs each target for a bounded time; fails on any finding.
#   tools/fuzz.sh [seconds] [target...]    default 25 seconds per target, every target
# VEXMOOR_FUZZ_RUNS=N runs N inputs per target instead of a time; VEXMOOR_FUZZ_PARALLEL
# targets run at once (default 3, one process each). New inputs collect in
# build/fuzz/corpus/<target>, findings in build/fuzz/artifacts/<target>/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds="${1:-25}"
shift || true
jobs="${VEXMOOR_JOBS:-$(nproc)}"
parallel="${VEXMOOR_FUZZ_PARALLEL:-3}"
dir=build/fuzz

if [ ! -f "$dir/build.ninja" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVEXMOOR_FUZZ=ON -DVEXMOOR_TESTS=OFF -DVEXMOOR_BENCH=OFF >/dev/null
else
  cmake "$dir" >/dev/null
fi

declare -A line
names=()
while read -r name rest; do
  [ -n "$name" ] || continue
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  line[$name]="$rest"
  names+=("$name")
done <"$dir/fuzz-targets.txt"
if [ ${#names[@]} -eq 0 ]; then
  echo "fuzz: no such target: $*" >&2
  exit 2
fi
cmake --build "$dir" -j "$jobs" --target "${names[@]/#/fuzz_}"

limit="-max_total_time=$seconds"
[ -n "${VEXMOOR_FUZZ_RUNS:-}" ] && limit="-runs=$VEXMOOR_FUZZ_RUNS"

run() { # name: one campaign, its log in build/fuzz/logs/<name>.log
  local name="$1"
  mkdir -p "$dir/corpus/$name" "$dir/artifacts/$name" "$dir/logs"
  # shellcheck disable=SC2086 # the seed folders are a list
  "$dir/tests/fuzz/fuzz_$name" "$limit" -max_len=65536 -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/$name/" "$dir/corpus/$name" ${line[$name]} >"$dir/logs/$name.log" 2>&1
}

failed=()
pids=()
started=()
finish() { # waits for the oldest campaign and reports it
  local pid="${pids[0]}" name="${started[0]}"
  pids=("${pids[@]:1}")
  started=("${started[@]:1}")
  if wait "$pid"; then
    local runs time
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/logs/$name.log" | grep -o '[0-9]*$' || echo '?')"
    time="$(grep -o 'Done [0-9]* runs in [0-9]* second' "$dir/logs/$name.log" | grep -o 'in [0-9]*' | grep -o '[0-9]*' || echo '?')"
    echo "fuzz: $name: $runs inputs in ${time}s, no finding"
  else
    echo "fuzz: $name: FINDING (log: $dir/logs/$name.log)"
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$dir/logs/$name.log" | head -5 || true
    failed+=("$name")
  fi
}
for name in "${names[@]}"; do
  [ ${#pids[@]} -ge "$parallel" ] && finish
  run "$name" &
  pids+=($!)
  started+=("$name")
done
while [ ${#pids[@]} -gt 0 ]; do finish; done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]}" >&2
  exit 1
fi
