#!/usr/bin/env bash
# Builds ZELO with its tests and runs every test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
zelo_need_packages "${ZELO_BUILD_PACKAGES[@]}" "${ZELO_TEST_PACKAGES[@]}"

# No include may run upward in the layer order.
python3 tools/check_layers.py

build=build-test  # apart from run.sh's release build in build/
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELO_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
