# Sourced by run.sh and test.sh: makes sure the Debian packages of the build are there.
# As root it installs what is missing; otherwise it names the apt-get line and stops.
zelo_need_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" || {
            echo "apt-get could not install: ${missing[*]}" >&2; exit 1; }
    else
        echo "Missing Debian packages. Install them with:" >&2
        echo "  sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
}

# Like zelo_need_packages for what only makes the build faster: a package that cannot be
# installed is named, and the build goes on without it.
zelo_want_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
            echo "apt-get could not install ${missing[*]}; building without" >&2
    else
        echo "Building without ${missing[*]}; faster with: sudo apt-get install ${missing[*]}" >&2
    fi
    return 0
}

# libical-dev: iCalendar files are read by libical (the import of day notes).
# gettext: msgfmt compiles the English catalog (po/en.po); xgettext checks it against the sources.
ZELO_BUILD_PACKAGES=(g++ cmake make pkg-config libncurses-dev libcairo2-dev libfreetype-dev libical-dev fonts-dejavu-core fonts-freefont-ttf gettext)
# python3-holidays: the outside source the shipped holiday files are checked against.
# poppler-utils: the PDF pages' text and images are read back with pdftotext and pdfimages.
# python3-icalendar: the calendar export is read back by a real parser; groff-base checks
# the manual page. libbenchmark-dev: the benchmarks are built with the tests. locales: a
# Latin-1 locale is made for the terminal tests.
# calcurse: a second reader of the calendar export.
ZELO_TEST_PACKAGES=(libgtest-dev libbenchmark-dev libvterm-dev faketime python3-holidays poppler-utils python3-icalendar groff-base locales calcurse)
# For the Debian package (cpack -G DEB finds the library dependencies with dpkg-shlibdeps);
# the tests build it and check it with lintian.
ZELO_PACKAGE_PACKAGES=(dpkg-dev lintian)
ZELO_TEST_PACKAGES+=("${ZELO_PACKAGE_PACKAGES[@]}")
# Only for regenerating the shipped font files (cmake --build build --target zelo_fonts).
ZELO_FONT_PACKAGES=(libfreetype-dev fonts-dejavu-core)
# Node and npm run date-holidays, the outside source of the holiday files of every country
# (tools/world_holidays): Debian's packages, unless a Node is installed already.
zelo_need_node() {
    command -v node >/dev/null && command -v npm >/dev/null || zelo_need_packages nodejs npm
}
# The sanitizer and fuzz builds: Debian 12's default clang (14) cannot compile the program;
# 16 can, and with libclang-rt-16-dev it brings libFuzzer.
ZELO_FUZZ_COMPILER=clang++-16
ZELO_TEST_PACKAGES+=(clang-16 libclang-rt-16-dev)
# ccache: a compilation seen before, in any clone on this machine, is taken from its store.
ZELO_SPEED_PACKAGES=(ccache)
