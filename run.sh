#!/usr/bin/env bash
# Builds the release binary build/zelo and starts it in a working directory:
# ./run.sh            uses demo/ in the checkout, seeded with the sample data on first use
# ./run.sh DIR [ARGS] uses DIR, seeded with the sample data when it holds none of the data
#                     files; further arguments go to the program (e.g. /MONO /J)
set -euo pipefail
caller=$(pwd)
cd "$(dirname "$0")"
top=$(pwd)
. scripts/packages.sh
zelo_need_packages "${ZELO_BUILD_PACKAGES[@]}"

# The first build takes a while: say so, and show each step as it goes. A build with
# nothing to do stays silent.
[ -x build/zelo ] || echo "ZELO wird gebaut, beim ersten Mal dauert das etwas ..."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZELO_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)" | awk '/^\[ *[0-9]+%\] (Building|Linking)/ { print; fflush() }'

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
mkdir -p -- "$dir"
# A directory that already holds one of the user's data files is the user's: left as it is.
seed=yes
for file in FEIERTAG.DAT FAELLIG.DAT ZELOPAR.DAT DRUDEF.DAT; do
    if [ -e "$dir/$file" ] || [ -L "$dir/$file" ]; then seed=no; fi
done
if [ $seed = yes ] && [ -d data/sample ]; then
    cp -n data/sample/* "$dir"/ 2>/dev/null || true
fi
cd -- "$dir"
exec "$top/build/zelo" "$@"
