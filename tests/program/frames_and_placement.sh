#!/usr/bin/env bash
# Runs the program headless for a fixed number of frames, twice: the first run
# stores the window placement, the second starts from a placement written here.
set -euo pipefail
exe=$1
work=$2
rm -rf "$work"
# The boot scene reads the data in its first frame: an empty tree will do.
mkdir -p "$work/user" "$work/Data"
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }

"$exe" --headless --frames 120 --user-dir "$work/user" --verbose > out1.txt 2>&1 || fail "first run exited $?"
grep -q '^ran 120 frames$' out1.txt || fail "did not run 120 frames"
grep -q '^window created at 0,0 1024x768$' out1.txt || fail "default placement not used"
last=$(grep '^destroying ' out1.txt | tail -n 1)
[ "$last" = "destroying QorSFrameWindow" ] || fail "frame window not destroyed last: $last"
# The game's singletons, made at boot (the save manager by the start of the
# game flow), are created last and go first, newest first; then the pad
# input, created after the engine's own.
names=$(grep '^destroying ' out1.txt | sed 's/^destroying //')
boot="Save::cManager sActivity OzrcHitSys OzrcCollSys cHitControl sGameManager QorSAchievement"
[ "$(echo "$names" | head -n 7 | tr '\n' ' ')" = "$boot " ] ||
    fail "game singletons not destroyed first, newest first: $names"
first=$(echo "$names" | sed -n '8,9p' | tr '\n' ' ')
[ "$first" = "QorSWindowsInput QorSFileEng " ] ||
    fail "destruction did not start with the last created: $first"
[ "$(echo "$names" | wc -l)" -eq 26 ] || fail "not 7 game, 18 engine singletons and the pad input"
grep -q '^booting the game$' out1.txt || fail "boot not logged"
[ "$(grep -c '^restarting the game flow$' out1.txt)" -eq 1 ] || fail "the game flow did not start once"
grep -q '^task tree walked 120 times$' out1.txt || fail "task tree not walked once per frame"
placement=$(ls user/*.placement)
grep -q '^WinPosX=0$' "$placement" || fail "placement not saved"
grep -q '^WinWidth=1024$' "$placement" || fail "placement width not saved"

printf 'WinPosX=100\nWinPosY=50\nWinWidth=800\nWinHeight=600\n' > "$placement"
"$exe" --headless --frames 3 --user-dir "$work/user" --verbose > out2.txt 2>&1 || fail "second run exited $?"
grep -q '^window created at 100,50 800x600$' out2.txt || fail "stored placement not used"
grep -q '^WinPosX=100$' "$placement" || fail "placement not kept"
echo "passed"
