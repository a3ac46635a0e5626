#!/usr/bin/env bash
# Stored window placements the display does not allow are corrected, and the
# corrected values are saved; a placement file that cannot be parsed is set
# aside as ".bad" with one message, and the defaults are used.
set -uo pipefail
exe=$1
work=$2
rm -rf "$work"
# The boot scene reads the data in its first frame: an empty tree will do.
mkdir -p "$work/user" "$work/Data"
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }
placement="$work/user/$(basename "$exe").placement"
run() { "$exe" --headless --frames 2 --user-dir "$work/user" --verbose > "$1" 2>&1 || fail "$1: exited $?"; }
value() { sed -n "s/^$1=//p" "$placement"; }

# The offscreen driver has one display of 1024x768.
display_width=1024
display_height=768
run default.txt
grep -q '^window created at 0,0 1024x768$' default.txt || fail "default placement not used"

printf 'WinPosX=10\nWinPosY=20\nWinWidth=-5\nWinHeight=0\n' > "$placement"
run tiny.txt
grep -q '^window created at 10,20 1024x768$' tiny.txt || fail "a -5x0 window: $(grep created tiny.txt)"
[ "$(value WinWidth)x$(value WinHeight)" = "1024x768" ] || fail "a -5x0 window was saved as $(value WinWidth)x$(value WinHeight)"

printf 'WinPosX=0\nWinPosY=0\nWinWidth=100000\nWinHeight=100000\n' > "$placement"
run huge.txt
grep -q "^window created at 0,0 ${display_width}x${display_height}$" huge.txt ||
    fail "a huge window was not cut to the display: $(grep -i window huge.txt)"
[ "$(value WinWidth)" = "$display_width" ] || fail "a huge window was saved as $(value WinWidth)"
run huge_again.txt

printf 'WinPosX=2147483647\nWinPosY=-2147483648\nWinWidth=800\nWinHeight=600\n' > "$placement"
run far.txt
grep -q '^window created at 0,0 800x600$' far.txt || fail "a window off every display: $(grep created far.txt)"

printf 'WinPosX=5\n\x01\x02garbage\n' > "$placement"
cp "$placement" garbage.copy
run garbage.txt
cmp -s "$placement.bad" garbage.copy || fail "the unreadable placement was not set aside whole"
[ "$(grep -c 'could not be used' garbage.txt)" -eq 1 ] || fail "the unreadable placement was not reported once"
grep -q '^window created at 0,0 1024x768$' garbage.txt || fail "defaults not used after a bad placement"
[ "$(value WinPosX)" = "0" ] || fail "the defaults were not saved after a bad placement"
run after_garbage.txt
! grep -q 'could not be used' after_garbage.txt || fail "the set-aside placement was reported again"
echo "passed"
