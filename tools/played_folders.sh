#!/usr/bin/env bash
# Makes the played data folders that tests, benchmarks and soak runs start from. A session
# player (vexmoor --session-player) plays a new game from its seed, only through the game's own
# taps, and the data folder is kept as it stands:
#   early  after an hour of play in one sitting (a new player's first hour)
#   mid    once every zone is built: a new game played there in one process, trips away included
#   late   mid played on (a later return) until every zone is at its highest level and every
#          case of the game data is solved
# The session starts its device clock well behind the wall clock and its trips away never pass
# it, so every time a folder holds is past: a start on one is a return after a while away.
# Each folder's played-session.json says what the sessions did and where the bureau stands;
# each stage's output is kept beside the folders (<stage>.txt).
#
#   tools/played_folders.sh VEXMOOR_BINARY OUT_DIR [SEED]    (./dev played-folders OUT_DIR [SEED])
#
# The frames step 0.1 s of game time (a window's would be 1/60): the game plays the same, in
# far less time. A stage whose goal is not reached within its cap of game time fails the
# command, with the stage's last lines.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 VEXMOOR_BINARY OUT_DIR [SEED]" >&2
  exit 2
fi
binary="$1"
out="$2"
seed="${3:-7}"
frame=0.1

rm -rf "$out/early" "$out/mid" "$out/late" "$out/.work"
mkdir -p "$out/.work"
started_all=$SECONDS

# stage NAME FROM (a folder, or "new"), then the game's options for it
stage() {
  local name="$1" from="$2"
  shift 2
  local started=$SECONDS work="$out/.work/$name"
  rm -rf "$work"
  if [ "$from" = new ]; then mkdir -p "$work"; else cp -a "$from" "$work"; fi
  if ! "$binary" --headless --session-player "$seed" --frame-time "$frame" --log-level warning \
      --data-dir "$work" "$@" > "$out/$name.txt" 2>&1; then
    echo "played folders: the $name stage's run failed:" >&2
    tail -n 20 "$out/$name.txt" >&2
    exit 1
  fi
  if [ "$name" != early ] && ! grep -q '"goalReached": true' "$work/played-session.json"; then
    echo "played folders: the $name stage ended before its goal; its last warnings and status lines:" >&2
    grep -v '^\[[0-9]*:[0-9]*\]' "$out/$name.txt" | tail -n 25 >&2
    tail -n 3 "$out/$name.txt" >&2
    exit 1
  fi
  mv "$work" "$out/$name"
  echo "played folders: $name in $((SECONDS - started)) s: $(tail -n 1 "$out/$name.txt")"
}

# early and mid are new games of their own: they play side by side.
stage early new --seconds 3600 --session-stays &
early=$!
stage mid new --session-goal built --seconds 40000
wait "$early"
stage late "$out/mid" --session-goal highest --seconds 120000
rm -rf "$out/.work"
echo "played folders: made in $((SECONDS - started_all)) s in $out"
