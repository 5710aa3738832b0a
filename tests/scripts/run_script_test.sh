#!/usr/bin/env bash
# run.sh in a copy of the checkout with a stand-in for cmake: the build's progress on the
# first build, silence when there is nothing to build, and which directories get the sample
# data. Usage: run_script_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

checkout=$work/checkout
mkdir -p "$checkout/scripts" "$checkout/data/sample" "$work/bin"
cp "$source_dir/run.sh" "$checkout/"
echo 'zelo_need_packages() { :; }; ZELO_BUILD_PACKAGES=()' >"$checkout/scripts/packages.sh"
for f in FEIERTAG.DAT FAELLIG.DAT ZELOPAR.DAT; do echo "sample $f" >"$checkout/data/sample/$f"; done

# The stand-in builds a "zelo" that names its directory and arguments.
cat >"$work/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
[ "$1" = --build ] || exit 0
if [ ! -x build/zelo ]; then
    echo "[ 50%] Building CXX object src/CMakeFiles/zelo.dir/main.cpp.o"
    echo "[100%] Linking CXX executable zelo"
    mkdir -p build
    printf '#!/bin/sh\necho "zelo in $(pwd) with $*"\n' >build/zelo
    chmod +x build/zelo
fi
echo "[100%] Built target zelo"
FAKE
chmod +x "$work/bin/cmake"
run() { (cd "$work" && PATH="$work/bin:$PATH" "$checkout/run.sh" "$@"); }

out=$(run)
grep -q "^ZELO wird gebaut" <<<"$out" || fail "first build not announced: $out"
grep -q "Building CXX object" <<<"$out" || fail "first build shows no progress: $out"
grep -q "zelo in $checkout/demo with $" <<<"$out" || fail "demo/ not used: $out"
[ "$(cat "$checkout/demo/FEIERTAG.DAT")" = "sample FEIERTAG.DAT" ] || fail "demo/ not seeded"

out=$(run /J)
[ "$out" = "zelo in $checkout/demo with /J" ] || fail "second run not silent or switch lost: $out"

# An existing empty directory, and one with only other files, get the sample data.
mkdir -p "$work/empty" "$work/notes"
echo "Notizen" >"$work/notes/ 12026.DAT"
for d in empty notes; do
    out=$(run "$d" /MONO)
    [ "$out" = "zelo in $work/$d with /MONO" ] || fail "$d: $out"
    for f in FEIERTAG.DAT FAELLIG.DAT ZELOPAR.DAT; do
        [ -f "$work/$d/$f" ] || fail "$d not seeded with $f"
    done
done
[ "$(cat "$work/notes/ 12026.DAT")" = "Notizen" ] || fail "notes changed"

# A directory holding any data file (even a link) is the user's: nothing is added.
for f in FEIERTAG.DAT FAELLIG.DAT ZELOPAR.DAT DRUDEF.DAT; do
    d=$work/own-$f
    mkdir -p "$d"
    echo "mine" >"$d/$f"
    run "$d" >/dev/null
    [ "$(ls "$d")" = "$f" ] || fail "$f: seeded a directory with data: $(ls "$d")"
    [ "$(cat "$d/$f")" = "mine" ] || fail "$f: the user's file changed"
done
mkdir -p "$work/link"
ln -s "$work/nowhere" "$work/link/ZELOPAR.DAT"
run "$work/link" >/dev/null
[ "$(ls "$work/link")" = "ZELOPAR.DAT" ] || fail "seeded beside a link: $(ls "$work/link")"

# A directory that does not exist yet is made and seeded.
out=$(run "$work/new/dir")
[ -f "$work/new/dir/FAELLIG.DAT" ] || fail "new directory not seeded: $out"

[ $failures -eq 0 ] && echo "run.sh: all checks passed"
exit $failures
