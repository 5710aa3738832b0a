#!/usr/bin/env bash
# Runs fuzz targets, each for the given number of seconds: first over every input of its
# corpus (the seeds and what earlier runs kept), then mutating them. Inputs that reach new
# code are kept in BUILD/fuzz/corpus/<target>; an input that crashes or breaks a promise is
# saved in BUILD/fuzz/findings/ and makes the script fail.
#
#   scripts/fuzz.sh [--build DIR] SECONDS [TARGET...]
#
# DIR is a build with -DZELO_FUZZ=ON, by default build-fuzz (the one test.sh uses). Without
# TARGET it is configured when missing and brought up to date, and every target runs, one
# after another.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

build=build-fuzz
if [ "${1:-}" = "--build" ]; then
    build=$2
    shift 2
fi
if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
    sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
fi
seconds=$1
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    if [ ! -f "$build/CMakeCache.txt" ]; then
        zelo_need_packages "${ZELO_BUILD_PACKAGES[@]}" "${ZELO_TEST_PACKAGES[@]}"
        cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$ZELO_FUZZ_COMPILER" \
            -DZELO_FUZZ=ON -DZELO_TESTS=OFF >/dev/null
    fi
    cmake --build "$build" -j "$(nproc)" >/dev/null
    for program in "$build"/fuzz/fuzz_*; do targets+=("${program##*/fuzz_}"); done
fi

# Findings name their source lines.
symbolizer=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer || true)
[ -n "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH="$symbolizer"

status=0
for target in "${targets[@]}"; do
    program="$build/fuzz/fuzz_$target"
    corpus="$build/fuzz/corpus/$target"
    findings="$build/fuzz/findings/$target"
    mkdir -p "$corpus" "$findings"
    echo "fuzz $target: ${seconds}s"
    log="$build/fuzz/$target.log"
    # A data file is small; a slow input counts as a finding like a crash.
    if "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$findings/" "$corpus" "$build/fuzz/seeds/$target" >"$log" 2>&1; then
        grep -E '^(INFO: seed corpus|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
    else
        grep -vE '^#[0-9]+.*(NEW|REDUCE|pulse)' "$log" | tail -n 60
        echo "fuzz $target: FAILED (the input is in $findings/)"
        status=1
    fi
done
exit $status
