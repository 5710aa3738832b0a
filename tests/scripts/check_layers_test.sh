#!/usr/bin/env bash
# The layer check passes on the sources and fails on each kind of upward include planted in a
# copy of them. Usage: check_layers_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
check=$source_dir/tools/check_layers.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

python3 "$check" "$source_dir/src" || fail "the sources break the layer order"

# Each case: file to append to, the line, a word the report must contain.
cases=(
    'ui/draw.cpp|#include "app/program.h"|above'
    'views/view_colors.h|#include "calc/due_dates.h"|beside'
    'print/print_job.cpp|#include "print/printouts/calendar_printouts.h"|above'
    'app/config.cpp|#include "ui/terminal.h"|beside'
    'ui/menu.cpp|#include <curses.h>|curses'
    'newfolder/a.cpp|#include "base/cp437.h"|no place'
)
for c in "${cases[@]}"; do
    IFS='|' read -r file line word <<<"$c"
    rm -rf "$work/src" && cp -r "$source_dir/src" "$work/src"
    mkdir -p "$(dirname "$work/src/$file")"
    echo "$line" >>"$work/src/$file"
    if report=$(python3 "$check" "$work/src" 2>&1); then
        fail "$file with $line passed"
    elif [[ $report != *"src/$file"*"$word"* ]]; then
        fail "$file with $line: report lacks '$word': $report"
    fi
done

# An include of a lower layer passes.
rm -rf "$work/src" && cp -r "$source_dir/src" "$work/src"
echo '#include "ui/keys.h"' >>"$work/src/calc/due_dates.h"
python3 "$check" "$work/src" || fail "a downward include was refused"

[ "$failures" -eq 0 ] && echo "all layer check cases pass"
exit "$failures"
