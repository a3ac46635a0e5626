#!/usr/bin/env bash
# CPU seconds (user and system) of compiling every source under tests/ (and
# the tests' precompiled header, first) of the commit, in a fresh clone under
# /tmp, 3 at a time, without ccache: the libraries are not built, since test
# objects need only headers. Usage: scripts/test-compile-cost.sh [commit]
set -euo pipefail
commit=${1:-HEAD}
source_dir=$(git rev-parse --show-toplevel)
clone=$(mktemp -d /tmp/oz-cost.XXXXXX)
trap 'rm -rf "$clone"' EXIT
git clone -q "$source_dir" "$clone"
git -C "$clone" checkout -q "$commit"
cmake -S "$clone" -B "$clone/build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOZ_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" > /dev/null
python3 - "$clone/build/compile_commands.json" > "$clone/commands" << 'EOF'
import json, shlex, sys
commands = [c for c in json.load(open(sys.argv[1]))
            if '/tests/' in c['file'] or 'oz_test_support' in c['command']]
commands.sort(key=lambda c: not c['file'].endswith('cmake_pch.hxx.cxx'))
for c in commands:
    print(shlex.quote('cd %s && %s' % (c['directory'], c['command'])))
EOF
echo "$(wc -l < "$clone/commands") compiles"
if grep -q cmake_pch.hxx.cxx "$clone/commands"; then
  head -1 "$clone/commands" | /usr/bin/time -f "precompiled header: %U s user, %S s system" xargs -n1 sh -c
  tail -n +2 "$clone/commands" | /usr/bin/time -f "test sources: %U s user, %S s system, %e s wall" xargs -P3 -n1 sh -c
else
  /usr/bin/time -f "test sources: %U s user, %S s system, %e s wall" xargs -P3 -n1 sh -c < "$clone/commands"
fi
