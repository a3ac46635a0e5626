#!/usr/bin/env bash
# The command line: --help, refused values (status 2 with a message), a
# screenshot that cannot be written (non-zero status), data roots that are
# missing or not folders (a warning naming every folder searched), and data
# keys the cipher cannot use (status 2 with a message).
set -uo pipefail
exe=$1
work=$2
rm -rf "$work"
mkdir -p "$work/user"
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }

"$exe" --help > help.txt 2>&1
status=$?
[ $status -eq 0 ] || fail "--help exited $status"
grep -q '^usage: orvanta-zephrin-2 ' help.txt || fail "--help printed no usage"
grep -q -- '--frames N' help.txt || fail "--help does not list --frames"

# Each refused command line, then the text its message must hold.
refused=(
    "--frames 99999999999999999999|from 1 to 2147483647"
    "--frames 2147483648|from 1 to 2147483647"
    "--frames 0|from 1 to 2147483647"
    "--frames -3|from 1 to 2147483647"
    "--frames 12x|from 1 to 2147483647"
    "--frames|missing value after --frames"
    "--data|missing value after --data"
    "--bogus|unknown option '--bogus'"
)
for entry in "${refused[@]}"; do
    args=${entry%%|*}
    expected=${entry#*|}
    # shellcheck disable=SC2086
    "$exe" $args > refused.txt 2>&1
    status=$?
    [ $status -eq 2 ] || fail "'$args' exited $status, not 2"
    grep -qF -- "$expected" refused.txt || fail "'$args' did not say '$expected': $(cat refused.txt)"
    grep -q '^usage: ' refused.txt || fail "'$args' printed no usage"
done
"$exe" --user-dir "" > refused.txt 2>&1
[ $? -eq 2 ] || fail "an empty --user-dir was accepted"

"$exe" --headless --frames 2 --user-dir "$work/user" --screenshot /no/such/dir/x.png > shot.txt 2>&1
status=$?
[ $status -eq 1 ] || fail "an unwritable screenshot exited $status"
grep -q 'The screenshot was not written' shot.txt || fail "no message for the screenshot: $(cat shot.txt)"

# No data anywhere: both folders are named; the boot scene's first read fails the run.
# The read finishes on the storage thread: enough frames that a loaded machine still sees it.
"$exe" --headless --frames 120 --user-dir "$work/user" > nodata.txt 2>&1
status=$?
[ $status -eq 1 ] || fail "a run without data exited $status, not 1"
grep -qF "warning: the game data was not found; folders searched: $work/Data (missing), $(dirname "$exe")/Data" nodata.txt ||
    fail "the missing data did not name both folders: $(cat nodata.txt)"

printf 'not a folder' > datafile
"$exe" --headless --frames 120 --user-dir "$work/user" --data "$work/datafile" > notfolder.txt 2>&1
status=$?
[ $status -eq 1 ] || fail "a data file exited $status, not 1"
grep -qF "folders searched: $work/datafile (not a folder)" notfolder.txt ||
    fail "a data file was not called out: $(cat notfolder.txt)"

# A data key the cipher cannot use is refused before anything starts, without showing it.
for key in "" "$(printf 'A%.0s' $(seq 256))"; do
    OZ_DATA_KEY=$key "$exe" --headless --frames 2 --user-dir "$work/user" > badkey.txt 2>&1
    status=$?
    [ $status -eq 2 ] || fail "a data key of ${#key} characters exited $status, not 2"
    grep -qF "the data key setting (OZ_DATA_KEY)" badkey.txt || fail "no message for the data key: $(cat badkey.txt)"
done

mkdir -p Data
"$exe" --headless --frames 2 --user-dir "$work/user" > withdata.txt 2>&1 || fail "a run with data exited $?"
! grep -q 'warning' withdata.txt || fail "a warning with the data in place: $(cat withdata.txt)"
echo "passed"
