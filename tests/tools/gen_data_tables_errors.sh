#!/usr/bin/env bash
# The table compiler refuses damaged source tables, naming the line, and
# leaves no output behind; a sound table compiles.
set -euo pipefail
gen=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }

printf 'table Good 8\ncolumn str 0\ncolumn u32 4\nrow A a 1\nrow B b 0x10\n' > good.tbl
"$gen" good.cpp good.tbl || fail "a sound table was refused"
grep -q 'kGood\[\]' good.cpp || fail "no image for the sound table"

check() {
    local name=$1 expected=$2 body=$3
    printf '%b' "$body" > "$name.tbl"
    if "$gen" "$name.cpp" "$name.tbl" 2> "$name.err"; then fail "$name: accepted"; fi
    grep -q -- "$expected" "$name.err" || fail "$name: said $(cat "$name.err")"
    [ ! -e "$name.cpp" ] || fail "$name: left its output"
}
check values "values.tbl:4: row with the wrong number" 'table T 8\ncolumn str 0\ncolumn u32 4\nrow A a\n'
check number "number -1" 'table T 4\ncolumn u32 0\nrow A -1\n'
check byte "number 256" 'table T 4\ncolumn u8 0\nrow A 256\n'
check type "unknown column type" 'table T 4\ncolumn u16 0\n'
check outside "field outside" 'table T 4\ncolumn u32 2\nrow A 1\n'
check labels "share the label" 'table T 4\ncolumn str 0\nrow A a\nrow A b\n'
check empty "no table statement" '# nothing\n'
check late "unexpected column" 'table T 4\nrow A\ncolumn u32 0\n'
echo passed
