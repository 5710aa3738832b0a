#!/usr/bin/env bash
# Builds ZELO with its tests and runs every test. Exits non-zero on any failure.
# Three builds: the fuzz targets (clang, libFuzzer) run briefly each; the whole suite runs
# under AddressSanitizer and UndefinedBehaviorSanitizer; then the suite as shipped.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
zelo_need_packages "${ZELO_BUILD_PACKAGES[@]}" "${ZELO_TEST_PACKAGES[@]}"

# No include may run upward in the layer order.
python3 tools/check_layers.py

jobs=$(nproc)
build=build-test  # apart from run.sh's release build in build/
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$ZELO_FUZZ_COMPILER" \
    -DZELO_FUZZ=ON -DZELO_TESTS=OFF >/dev/null
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELO_SANITIZE=ON -DZELO_TESTS=ON >/dev/null
# The benchmarks are built (not run) so that they keep compiling.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELO_TESTS=ON -DZELO_BENCH=ON >/dev/null
for dir in build-fuzz build-sanitize "$build"; do cmake --build "$dir" -j "$jobs"; done
(cd build-fuzz && ctest --output-on-failure -j "$jobs")
(cd build-sanitize && ctest --output-on-failure -j "$jobs")
cd "$build"
ctest --output-on-failure -j "$jobs"

# Every shipped holiday file against date-holidays, the outside source it was made from or
# checked with, year by year (its version pinned in tools/world_holidays/package-lock.json).
cd ..
zelo_need_node
(cd tools/world_holidays && npm ci --no-audit --no-fund --loglevel=error)
node tools/world_holidays/compare.mjs --zelo "$build/zelo"
