#!/usr/bin/env bash
# Checks the naming rules of .clang-tidy over src, tests, bench and fuzz (needs clang-tidy-16,
# about a minute). Prints each name that breaks them; exits non-zero when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-tidy-16 >/dev/null || { echo "check_names: install clang-tidy-16" >&2; exit 2; }
db=build-names
CXX=clang++-16 cmake -S . -B "$db" -DCMAKE_BUILD_TYPE=Debug -DZELO_TESTS=ON -DZELO_BENCH=ON -DZELO_FUZZ=ON \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
root=$(pwd)
found=$(run-clang-tidy-16 -clang-tidy-binary clang-tidy-16 -p "$db" -quiet -header-filter="$root/(src|tests|bench|fuzz)/.*" \
    "$root/(src|tests|bench|fuzz)/" 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g' |
    grep -oP "^\S+: warning: invalid case style for [a-z ]+ '[^']+'" | sort -u || true)
[ -z "$found" ] && exit 0
echo "$found"
exit 1
