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

# Each case: file to append to, the line, a word the report must contain after the file
# and the line's number.
cases=(
    'ui/draw.cpp|#include "app/program.h"|above'
    'views/view_colors.h|#include "screens/payment_schedule.h"|beside'
    'calc/due_dates.cpp|#include "ui/toolkit.h"|includes ui/toolkit.h, from ui above'
    'calendar/holidays.h|#include "ui/keyboard.h"|includes ui/keyboard.h, from ui above'
    'formats/payment_kinds.cpp|#include "ui/menu.h"|includes ui/menu.h, from ui above'
    'formats/printer_definition.h|#include "base/settings.h"|the core includes base/settings.h'
    'calc/due_dates.cpp|#include "base/run_state.h"|the core includes base/run_state.h'
    'calendar/holidays.cpp|#include "base/settings.h"|the core includes base/settings.h'
    'cli/cli.cpp|#include "ui/toolkit.h"|includes ui/toolkit.h, from ui; cli may include only'
    'cli/formats.h|#include "print/print_job.h"|includes print/print_job.h, from print; cli may include only'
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
    where="src/$file:$(wc -l <"$work/src/$file"): "
    [[ $word == "no place" ]] && where="src/$file"
    if report=$(python3 "$check" "$work/src" 2>&1); then
        fail "$file with $line passed"
    elif [[ $report != *"$where"*"$word"* ]]; then
        fail "$file with $line: report lacks '$word': $report"
    fi
done

# An include of a lower layer passes: the toolkit builds on the core, the core on its own
# lower layers, the command line on the core.
downward=(
    'ui/draw.cpp|#include "calc/due_dates.h"'
    'calc/due_dates.h|#include "calendar/holidays.h"'
    'cli/cli.cpp|#include "calc/day_counting.h"'
)
for c in "${downward[@]}"; do
    IFS='|' read -r file line <<<"$c"
    rm -rf "$work/src" && cp -r "$source_dir/src" "$work/src"
    echo "$line" >>"$work/src/$file"
    python3 "$check" "$work/src" || fail "a downward include was refused: $file with $line"
done

[ "$failures" -eq 0 ] && echo "all layer check cases pass"
exit "$failures"
