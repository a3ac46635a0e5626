#!/usr/bin/env bash
# Writes the sample tree and walks the program's start-up on it with the walk
# driver: the scenes come in the order a new normal game takes (boot, logo,
# title, base menu playing the opening, action stage) and the stage runs
# area 0's main loop with the player at the area's start point; the area's
# start demo walks the player in from the left, its first talk opens and
# Decide ends it, and the player stands at the start point while the demo
# waits for the special skill, still there after the loop has run a while
# untouched. The pictures the program's window shows of the settled logo (the
# sample logo centred), title, the base menu's opening and the area (the 16:9
# picture letterboxed in the default 1024 x 768 window, the area's map inside
# it framed in red: the cockpit's low-vital warning, the demo having left the
# player a tenth of its vital, the player's eight bits orbiting it with their
# ray trails) equal the golden images next to this script.
set -euo pipefail
tool=$1
driver=$2
work=$3
rm -rf "$work"
mkdir -p "$work/user" "$work/shots"
fail() { echo "FAIL: $*"; exit 1; }

"$tool" "$work/data" || fail "make-sample-data exited $?"
"$driver" --data "$work/data" --user-dir "$work/user" --shots "$work/shots" > "$work/log.txt" 2> "$work/err.txt" ||
    { cat "$work/log.txt" "$work/err.txt"; fail "walk-driver exited $?"; }
cat "$work/log.txt"
order=$(sed -n 's/^scene \([A-Za-z]*\) at frame [0-9]*$/\1/p' "$work/log.txt" | tr '\n' ' ')
[ "$order" = "cSceneBoot cSceneLogo cSceneTitle cSceneBaseMenu cSceneActionStage " ] ||
    fail "scenes came as: $order"
grep -Eq '^demo OpningDemo_ shown for [0-9]+ frames, [0-9]+ pages$' "$work/log.txt" ||
    fail "the base menu did not play the opening"
grep -Eq '^stage running area 0 after [0-9]+ frames, player at 320 256$' "$work/log.txt" ||
    fail "the stage did not run area 0 with the player at its start point"
grep -Eq '^area talk Demo_01_ shown for [0-9]+ frames, [0-9]+ pages$' "$work/log.txt" ||
    fail "the start demo's first talk was not shown and ended"
grep -Eq '^start demo watching the special skill after [0-9]+ frames, player at 321 256$' "$work/log.txt" ||
    fail "the start demo did not walk the player in and wait for the special skill"
grep -q '^area played 120 frames, player at 321 256$' "$work/log.txt" ||
    fail "the area's main loop did not keep running with the player standing"
here=$(dirname "$0")
for shot in logo title menu area; do
    cmp -s "$work/shots/$shot.png" "$here/walk_driver_$shot.png" || fail "the $shot picture differs from the golden image"
done
