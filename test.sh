#!/usr/bin/env bash
# Builds ZELO with its tests and runs every test. Exits non-zero on any failure.
# Three builds: the fuzz targets (clang, libFuzzer) run briefly each; the whole suite runs
# under AddressSanitizer and UndefinedBehaviorSanitizer; then the suite as shipped.
#
# The core's unit tests (base, formats, calendar, calc) are built and run under the
# sanitizers first, so that a fault there shows within seconds. Meanwhile the three trees
# build side by side on one budget of jobs (compiled through ccache where it is installed),
# and then their test runs go side by side. Each step writes its output to build-logs/STEP.log
# and prints one line; the log of a step that fails is shown.
#
# A test run whose inputs (the checkout's files, the built programs, the installed packages,
# the environment, the day) are all as at its last green run in this checkout is taken from
# that run, and says so (not the fuzzing, which searches anew each time). ZELO_FRESH=1 ./test.sh runs everything; so does CI, and a fresh
# clone has nothing to take.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
zelo_need_packages "${ZELO_BUILD_PACKAGES[@]}" "${ZELO_TEST_PACKAGES[@]}"
zelo_want_packages "${ZELO_SPEED_PACKAGES[@]}"

# No include may run upward in the layer order.
python3 tools/check_layers.py

jobs=$(nproc)
build=build-test  # apart from run.sh's release build in build/
logs=build-logs
mkdir -p "$logs"
fresh=${ZELO_FRESH:-}
[ -n "${CI:-}" ] && fresh=1
# ccache writes the checkout's paths relative to it, so that another clone on this machine
# finds the same compilations (their debug information names the first clone's directory);
# the compiler's messages name files by their full paths all the same.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1} CCACHE_ABSSTDERR=1

# Each step started in the background is a process group of its own, which an early end of
# this script stops.
set -m
pids=()
names=()
trap 'for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done' EXIT

# step NAME COMMAND...: COMMAND with its output in build-logs/NAME.log, and one line on how
# it went.
step() {
    local name=$1 start=$SECONDS
    shift
    if "$@" </dev/null >"$logs/$name.log" 2>&1; then
        echo "$name: ok ($((SECONDS - start)) s)"
    else
        echo "$name: FAILED ($((SECONDS - start)) s)"
        return 1
    fi
}
# A failed step's log without the lines of progress and of passed tests.
show_log() {
    echo "----- $logs/$1.log"
    grep -vE '^\[ *[0-9]+%\] |^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$' \
        "$logs/$1.log" || true
}
start_step() {
    step "$@" &
    pids+=($!)
    names+=("$1")
}
# Waits for the steps started; shows the log of each that failed, and then stops.
finish_steps() {
    local i failed=()
    for i in "${!pids[@]}"; do wait "${pids[$i]}" || failed+=("${names[$i]}"); done
    pids=()
    names=()
    [ ${#failed[@]} -eq 0 ] && return 0
    for i in "${failed[@]}"; do show_log "$i"; done
    exit 1
}

# build_trees DIR[:TARGET]...: one make over the trees, so that they share one budget of
# jobs; each tree's output goes to build-logs/make-DIR.log. A tree stops at its first error,
# the others build on. (A generator other than make gets an equal share of the jobs for each
# tree.)
build_trees() {
    local tree dir target rules="" all="" makefiles=yes
    for tree in "$@"; do
        dir=${tree%%:*}
        grep -q '^CMAKE_GENERATOR:INTERNAL=Unix Makefiles$' "$dir/CMakeCache.txt" || makefiles=no
    done
    if [ $makefiles = no ]; then
        local share=$(((jobs + $# - 1) / $#)) status=0 tree_pids=() dirs=() i
        for tree in "$@"; do
            dir=${tree%%:*} target=${tree#"$dir"} target=${target#:}
            cmake --build "$dir" -j "$share" ${target:+--target "$target"} >"$logs/make-$dir.log" 2>&1 &
            tree_pids+=($!)
            dirs+=("$dir")
        done
        for i in "${!tree_pids[@]}"; do
            wait "${tree_pids[$i]}" && continue
            status=1
            grep -vE '^\[ *[0-9]+%\] ' "$logs/make-${dirs[$i]}.log"
        done
        return $status
    fi
    for tree in "$@"; do
        dir=${tree%%:*} target=${tree#"$dir"} target=${target#:}
        all+=" $dir"
        rules+="$dir:"$'\n\t'"+@\$(MAKE) -S --no-print-directory -C $dir $target >$logs/make-$dir.log 2>&1"
        rules+=" || { grep -vE '^\[ *[0-9]+%\] ' $logs/make-$dir.log; exit 1; }"$'\n'
    done
    printf '.PHONY:%s\nall:%s\n%s' "$all" "$all" "$rules" | make -k -j "$jobs" -f - all
}

# The cache of green test runs: a run's key is a hash of everything it reads. The checkout's
# files (tracked or not, unless ignored) and a tree's built files are hashed by content;
# then come the installed packages (the compilers, the libraries, the test tools), the
# locales, the environment (without what a shell changes on its own) and the day.
checkout_hash=
if [ -z "$fresh" ] && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    checkout_hash=$(
        {
            git ls-files -z --cached --others --exclude-standard | xargs -0 -r sha1sum 2>&1
            dpkg-query -W -f='${Package} ${Version}\n'
            locale -a
            env -0 | sort -z | grep -zvE '^(_|SHLVL|OLDPWD|ZELO_FRESH)=' | tr '\0' '\n'
            date +%F
            command -v node npm || true
            node --version 2>/dev/null || true
        } | sha1sum | cut -d' ' -f1)
fi
# tree_inputs DIR: the checkout's hash and the files a build put in DIR, each with its hash:
# the programs, libraries, test lists and data; not the build's own records in CMakeFiles/
# (the first configuring of a tree writes them otherwise than the next), nor what the test
# runs leave there (Testing/, the fuzz corpus, logs).
tree_inputs() {
    echo "checkout $checkout_hash"
    (cd "$1" && find . \( -path ./Testing -o -path ./fuzz/corpus -o -path ./fuzz/findings -o -name CMakeFiles \
        -o -name '*.log' \) -prune \
        -o -type f \( -perm -u+x -o -name '*.a' -o -name '*.cmake' -o -path './data/*' -o -name CMakeCache.txt \) \
        -print0 | sort -z | xargs -0 -r sha1sum)
}
# test_run NAME DIR COMMAND...: the test run COMMAND, unless DIR's inputs are those of its last
# green run. A green run leaves its key in DIR/Testing/green-NAME, followed by the inputs (to
# see what changed when the key does).
test_run() {
    local name=$1 dir=$2 inputs="" key="" stamp
    shift 2
    stamp=$dir/Testing/green-$name
    if [ -n "$checkout_hash" ]; then
        inputs=$(tree_inputs "$dir")
        key=$(sha1sum <<<"$inputs" | cut -d' ' -f1)
        if [ -f "$stamp" ] && [ "$(head -n 1 "$stamp")" = "$key" ]; then
            echo "taken from the cache: every input is as at the last green run ($stamp)"
            return 0
        fi
    fi
    rm -f "$stamp"
    # (A step's command runs without set -e: each failure is passed on by hand.)
    "$@" || return 1
    if [ -n "$key" ]; then mkdir -p "$dir/Testing" && printf '%s\n%s\n' "$key" "$inputs" >"$stamp"; fi
}

configure() {
    cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$ZELO_FUZZ_COMPILER" \
        -DZELO_FUZZ=ON -DZELO_TESTS=OFF >"$logs/configure-fuzz.log" 2>&1 &
    local fuzz=$!
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELO_SANITIZE=ON -DZELO_TESTS=ON \
        >"$logs/configure-sanitize.log" 2>&1 &
    local sanitize=$!
    # The benchmarks are built (not run) so that they keep compiling.
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELO_TESTS=ON -DZELO_BENCH=ON \
        >"$logs/configure-test.log" 2>&1 || { cat "$logs/configure-test.log"; return 1; }
    wait $fuzz || { cat "$logs/configure-fuzz.log"; return 1; }
    wait $sanitize || { cat "$logs/configure-sanitize.log"; return 1; }
}
step configure configure || { show_log configure; exit 1; }

# The core's unit tests under the sanitizers, then everything else.
step build-core build_trees build-sanitize:zelo_core_tests || { show_log build-core; exit 1; }
start_step build build_trees build-fuzz build-sanitize "$build"
if ! step test-core test_run core build-sanitize \
        bash -c 'cd build-sanitize && ctest --output-on-failure --timeout 300 -j "$1" -L core' - "$jobs"; then
    show_log test-core
    exit 1
fi
finish_steps

holidays() {
    # Every shipped holiday file against date-holidays, the outside source it was made from
    # or checked with, year by year (its version pinned in tools/world_holidays/package-lock.json).
    (cd tools/world_holidays && npm ci --no-audit --no-fund --loglevel=error) || return 1
    # In parts that run side by side: the countries (each with its regions) spread over the
    # parts by their number of files, and the German, Austrian and Swiss files of data/holidays.
    local parts=() status=0 part_pids=() i files=0
    mapfile -t parts < <({
        ls data/holidays/world | sed -n 's/^FEIERTAG\.\([^-]*\).*/\1/p' | sort | uniq -c
        echo "$(ls data/holidays | grep -c '^FEIERTAG\.') FEIERTAG.*"
    } | sort -k1,1nr -k2 | awk -v n="$jobs" '
        { best = 1; for (i = 2; i <= n; i++) if (sum[i] < sum[best]) best = i
          sum[best] += $1; part[best] = part[best] " " $2 }
        END { for (i = 1; i <= n; i++) if (part[i] != "") print substr(part[i], 2) }')
    for i in "${!parts[@]}"; do
        # shellcheck disable=SC2086  # a part is a list of codes
        node tools/world_holidays/compare.mjs --zelo "$build/zelo" ${parts[$i]} >"$logs/holidays-$i.log" 2>&1 &
        part_pids+=($!)
    done
    for i in "${!part_pids[@]}"; do
        if ! wait "${part_pids[$i]}"; then
            status=1
            cat "$logs/holidays-$i.log"
        fi
    done
    cat "$logs"/holidays-*.log | awk '
        / files, [0-9]+-[0-9]+: / { files += $1; range = $3; d += $4; k += $6; u += $8 }
        /^holidays: / { p += $2; f += $4 }
        END { printf "%d files, %s %d differences, %d known, %d not known\n", files, range, d, k, u
              printf "holidays: %d passed, %d failed\n", p, f }'
    # Every file in exactly one part.
    files=$(cat "$logs"/holidays-*.log | awk '/ files, [0-9]+-[0-9]+: / { n += $1 } END { print n + 0 }')
    if [ "$files" -ne $(($(ls data/holidays/world | grep -c '^FEIERTAG\.') + $(ls data/holidays | grep -c '^FEIERTAG\.'))) ]; then
        echo "holidays: the parts compared $files files, not every shipped one" >&2
        status=1
    fi
    return $status
}
rm -f "$logs"/holidays-*.log
zelo_need_node

# The test runs side by side. A test that hangs fails after five minutes (ctest alone would
# wait for ever), unless it names a time of its own.
# Fuzzing is a search, whose every run may find what the last one did not: it is never taken
# from the cache.
start_step test-fuzz bash -c 'cd build-fuzz && ctest --output-on-failure --timeout 300 -j "$1"' - "$jobs"
start_step test-sanitize test_run sanitize build-sanitize \
    bash -c 'cd build-sanitize && ctest --output-on-failure --timeout 300 -j "$1" -LE core' - "$jobs"
start_step test-shipped test_run shipped "$build" bash -c 'cd "$1" && ctest --output-on-failure --timeout 300 -j "$2"' - "$build" "$jobs"
start_step holidays test_run holidays "$build" holidays
finish_steps
grep -h -E '^(taken from the cache|holidays: |100% tests passed|[0-9]+% tests passed)' \
    "$logs"/test-*.log "$logs"/holidays.log || true
