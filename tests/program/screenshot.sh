#!/usr/bin/env bash
# Runs three frames headless with --screenshot and checks the PNG's header:
# the default window is 1024x768.
set -euo pipefail
exe=$1
work=$2
rm -rf "$work"
# The boot scene reads the data in its first frame: an empty tree will do.
mkdir -p "$work/user" "$work/Data"
fail() { echo "FAIL: $*"; exit 1; }

"$exe" --headless --frames 3 --user-dir "$work/user" --data "$work/Data" --screenshot "$work/out.png" || fail "exited $?"
[ -f "$work/out.png" ] || fail "no screenshot written"
signature=$(od -An -tx1 -N8 "$work/out.png" | tr -d ' \n')
[ "$signature" = "89504e470d0a1a0a" ] || fail "not a PNG: $signature"
size=$(od -An -tu1 -j16 -N8 "$work/out.png" | tr -s ' ' | sed 's/^ //')
[ "$size" = "0 0 4 0 0 0 3 0" ] || fail "not 1024x768: $size"
