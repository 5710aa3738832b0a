#!/usr/bin/env bash
# The Debian package as cpack makes it from the build tree: lintian finds no error, the
# program links the system's ncurses, the typefaces of printing are dependencies, the manual
# pages go in compressed, and zelo.1 names the data directory of the prefix it went to.
# Usage: package_test.sh SOURCE_DIR BUILD_DIR. Exit 77 (skipped) without dpkg-dev or lintian.
set -euo pipefail
source_dir=$1
build=$2
for tool in cpack dpkg-deb dpkg-shlibdeps lintian readelf groff; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is missing; the package needs dpkg-dev and lintian (scripts/packages.sh)" >&2
        exit 77
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! (cd "$work" && cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake") >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack made no package" >&2
    exit 1
fi
deb=$(echo "$work"/out/zelo_*.deb)

lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(grep '^E:' "$work/lintian.log" || cat "$work/lintian.log")"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libtinfo6 fonts-dejavu-core fonts-freefont-ttf; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
readelf -d "$root/usr/bin/zelo" | grep -q 'NEEDED.*\[libtinfo\.so' || fail "zelo does not link the system's libtinfo"

# English pages in man1, German ones in de/man1.
for section in man1 de/man1; do
    for page in zelo zelo-pdf; do
        file=$root/usr/share/man/$section/$page.1.gz
        if [ ! -f "$file" ]; then
            fail "no manual page $section/$page.1.gz"
        elif report=$(gzip -dc "$file" | groff -ww -man -z 2>&1) && [ -n "$report" ]; then
            fail "$section/$page.1: $report"
        fi
    done
    gzip -dc "$root/usr/share/man/$section/zelo.1.gz" | grep -qx '\.I /usr/share/zelo' ||
        fail "$section/zelo.1 does not name /usr/share/zelo"
done
gzip -dc "$root/usr/share/man/man1/zelo.1.gz" | grep -q '^\.SH GERMAN NAMES' || fail "man1/zelo.1 is not the English page"
gzip -dc "$root/usr/share/man/de/man1/zelo.1.gz" | grep -q '^\.SH ENGLISCHE NAMEN' || fail "de/man1/zelo.1 is not the German page"

for help in ZELO.HLP ZELO_EN.HLP; do
    [ -f "$root/usr/share/zelo/$help" ] || fail "no help file $help"
done

# Installed elsewhere, the page names that place.
DESTDIR=$work/elsewhere cmake --install "$build" --prefix /opt/zelo-test >/dev/null
for section in man1 de/man1; do
    gzip -dc "$work/elsewhere/opt/zelo-test/share/man/$section/zelo.1.gz" | grep -qx '\.I /opt/zelo-test/share/zelo' ||
        fail "$section/zelo.1 installed to /opt/zelo-test does not name /opt/zelo-test/share/zelo"
done

# A release tree whose program carries libtinfo's archive makes no package.
if report=$(cmake -DCPACK_ZELO_TINFO_INSIDE=ON -P "$source_dir/packaging/check_package.cmake" 2>&1); then
    fail "a package of a program with its own libtinfo was let through"
elif [[ $report != *"-DZELO_STATIC_TINFO=OFF"* ]]; then
    fail "the refusal does not say what to do: $report"
fi

[ "$failures" -eq 0 ] || exit 1
echo "package checked: $(basename "$deb")"
