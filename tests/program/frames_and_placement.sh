#!/usr/bin/env bash
# Runs the program headless for a fixed number of frames, twice: the first run
# stores the window placement, the second starts from a placement written here.
set -euo pipefail
exe=$1
work=$2
rm -rf "$work"
mkdir -p "$work/user"
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }

"$exe" --headless --frames 120 --user-dir "$work/user" --verbose > out1.txt 2>&1 || fail "first run exited $?"
grep -q '^ran 120 frames$' out1.txt || fail "did not run 120 frames"
grep -q '^window created at 0,0 1024x768$' out1.txt || fail "default placement not used"
last=$(grep '^destroying ' out1.txt | tail -n 1)
[ "$last" = "destroying QorSFrameWindow" ] || fail "frame window not destroyed last: $last"
# The game's boot creates the hit system after the pad input singleton, which
# comes after the engine's own: they go first.
first=$(grep '^destroying ' out1.txt | head -n 3 | tr '\n' ' ')
[ "$first" = "destroying OzrcHitSys destroying QorSWindowsInput destroying QorSFileEng " ] ||
    fail "destruction did not start with the last created: $first"
[ "$(grep -c '^destroying ' out1.txt)" -eq 20 ] || fail "not 18 engine singletons, the pad input and the hit system"
grep -q '^task tree walked 120 times$' out1.txt || fail "task tree not walked once per frame"
placement=$(ls user/*.placement)
grep -q '^WinPosX=0$' "$placement" || fail "placement not saved"
grep -q '^WinWidth=1024$' "$placement" || fail "placement width not saved"

printf 'WinPosX=100\nWinPosY=50\nWinWidth=800\nWinHeight=600\n' > "$placement"
"$exe" --headless --frames 3 --user-dir "$work/user" --verbose > out2.txt 2>&1 || fail "second run exited $?"
grep -q '^window created at 100,50 800x600$' out2.txt || fail "stored placement not used"
grep -q '^WinPosX=100$' "$placement" || fail "placement not kept"
echo "passed"
