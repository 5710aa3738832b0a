#!/usr/bin/env bash
# Builds the release binary build/zelo and starts it in a working directory:
# ./run.sh            uses demo/ in the checkout, seeded with the sample data on first use
# ./run.sh DIR [ARGS] uses DIR; further arguments go to the program (e.g. /MONO /J)
set -euo pipefail
caller=$(pwd)
cd "$(dirname "$0")"
top=$(pwd)
. scripts/packages.sh
zelo_need_packages "${ZELO_BUILD_PACKAGES[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZELO_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)" >/dev/null

dir=demo
# The first argument is the directory unless it looks like a switch: /J, /MONO, /S=0, --help.
# An absolute path such as /tmp/zelo is a directory (it exists or holds a second slash).
if [ $# -gt 0 ]; then
    case $1 in
        -*) ;;
        /*) if [ -d "$1" ] || [ "${1#/*/}" != "$1" ]; then dir=$1; shift; fi ;;
        *) dir=$1; shift ;;
    esac
    # A relative DIR is meant from where run.sh was called, not from the checkout.
    case $dir in /*) ;; *) [ "$dir" = demo ] || dir=$caller/$dir ;; esac
fi
if [ ! -d "$dir" ]; then
    mkdir -p -- "$dir"
    [ -d data/sample ] && cp -n data/sample/* "$dir"/ 2>/dev/null || true
fi
cd -- "$dir"
exec "$top/build/zelo" "$@"
