#!/usr/bin/env bash
# Builds the release binary build/zelo and starts it in a working directory:
# ./run.sh            uses demo/ in the checkout, seeded with the sample data on first use
# ./run.sh DIR [ARGS] uses DIR; further arguments go to the program (e.g. /MONO /J)
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)
. scripts/packages.sh
zelo_need_packages "${ZELO_BUILD_PACKAGES[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZELO_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)" >/dev/null

dir=demo
if [ $# -gt 0 ] && [ "${1#/}" = "$1" ]; then dir=$1; shift; fi
if [ ! -d "$dir" ]; then
    mkdir -p "$dir"
    [ -d data/sample ] && cp -n data/sample/* "$dir"/ 2>/dev/null || true
fi
cd "$dir"
exec "$top/build/zelo" "$@"
