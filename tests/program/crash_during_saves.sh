#!/usr/bin/env bash
# Kills a process that keeps rewriting one file through the atomic writer with
# SIGKILL at random moments, and checks after every kill that the file is one
# whole version, never older than the one seen before.
#   crash_during_saves.sh ATOMIC_REWRITE WORK_DIR [KILLS (default 50)] [SEED]
set -euo pipefail
tool=$1
work=$2
kills=${3:-50}
seed=${4:-$$}
RANDOM=$seed
rm -rf "$work"
mkdir -p "$work"
file="$work/save.dat"
fail() { echo "FAIL (seed $seed): $*"; exit 1; }

seen=0
interrupted=0
for ((k = 1; k <= kills; k++)); do
    coproc WRITER { exec "$tool" write "$file"; }
    pid=$WRITER_PID
    read -r started <&"${WRITER[0]}" || true
    [ "${started:-}" = writing ] || fail "the writer did not start before kill $k"
    sleep "$(printf '0.%03d' $((RANDOM % 40)))"
    kill -KILL "$pid" 2>/dev/null || fail "the writer ended by itself before kill $k"
    wait "$pid" 2>/dev/null || true
    version=$("$tool" check "$file" "$seen") || fail "after kill $k the file is torn or older (found $version, had $seen)"
    seen=$version
    # A temporary file left behind: this kill came in the middle of a save.
    shopt -s nullglob
    temps=("$file".tmp-*)
    shopt -u nullglob
    if ((${#temps[@]} > 0)); then
        interrupted=$((interrupted + 1))
        rm -f "${temps[@]}"
    fi
done
((seen > 0)) || fail "nothing was ever written"
((interrupted > 0)) || fail "no kill came during a save"
echo "passed: $kills kills, $interrupted during a save, last version $seen (seed $seed)"
