# Installs the Debian packages that are missing from the given list. Sourced by the
# start and test scripts.
install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# What building the trainer needs, the fonts its windows are drawn with, the
# toolkit's own Dutch texts, a face with many scripts for a clock in another
# language, its platform for Wayland desktops (X11's comes with qt6-base-dev), the
# X11 client library it asks an X server with, and the SQLite driver of Qt Sql that
# keeps the results (the trainer, its tests and its package need it at run time).
BUILD_PACKAGES=(build-essential cmake pkg-config qt6-base-dev qt6-svg-dev libgl-dev
                fonts-liberation2 fonts-comic-neue fonts-urw-base35 fonts-dejavu-core qt6-translations-l10n
                qt6-wayland libqt6sql6-sqlite libxcb1-dev)

# What making the Debian package needs (file and dpkg-shlibdeps find the libraries
# the program links), and what checking it needs (the validators of desktop entries
# and of AppStream metainfo, lintian for the package as a whole, man to read the
# manual page, and Python's sqlite3 to make a record to open).
PACKAGE_PACKAGES=(file dpkg-dev)
PACKAGE_CHECK_PACKAGES=(desktop-file-utils appstream lintian man-db python3)

# What the fuzzer of the answer path needs: clang and its libFuzzer runtime.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# What the tests of the program under real desktops need: a virtual X server, openbox,
# fluxbox, KDE's kwin_x11 with a session bus for its shortcuts, headless weston and
# mutter (GNOME's compositor, on a session bus of its own) with the Qt Wayland
# plugin, and the tools that read, drive and photograph their windows.
WM_TEST_PACKAGES=(xvfb xauth openbox fluxbox kwin-x11 dbus weston mutter qt6-wayland x11-utils xdotool wmctrl
                  imagemagick python3)

# What the benchmark needs (scripts/bench.sh, and the short run in the test suite):
# hyperfine for start-up, a virtual X server for the figures under X, python3 for
# bench/run.py.
BENCH_PACKAGES=(hyperfine xvfb xauth python3)

# What the tests of a class's server need: PostgreSQL's server and client for a
# throwaway cluster, Qt's PostgreSQL driver, and openssl for the test's certificates.
CLASS_TEST_PACKAGES=(postgresql libqt6sql6-psql openssl)

# What the test under the real screen reader needs: Orca, speech-dispatcher with a
# voice, the accessibility bus, a session bus, the Dutch locale, a virtual X server
# and xdotool for the keys.
ORCA_TEST_PACKAGES=(orca speech-dispatcher speech-dispatcher-espeak-ng at-spi2-core dbus locales
                    xvfb xauth xdotool)
