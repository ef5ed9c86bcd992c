# Sourced by every entry point of scripts/: installs from the Debian archive whatever of the named
# packages is missing, as root or through sudo, without questions, and builds a preset.
set -euo pipefail

DECYBEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# Root's tools (locale-gen) are in the sbin folders, which a root shell from su without "-"
# leaves out of PATH.
case ":$PATH:" in *:/usr/sbin:*) ;; *) PATH=$PATH:/usr/local/sbin:/usr/sbin:/sbin ;; esac

# What building and running the calculator needs (scripts/run installs these alone). The form's
# Arial is drawn with its metric twin Liberation Sans; the menu bar in the desktop's sans face,
# which with no sans font installed fontconfig finds only in a monospaced one.
BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools
                fonts-liberation fonts-dejavu-core qt6-translations-l10n)
# What the tests, benchmarks and checks need on top of that.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev libmpfr-dev clang libclang-rt-dev xvfb xauth
               x11-utils xdotool locales desktop-file-utils appstream lintian dpkg-dev file
               imagemagick libxcb1-dev python3
               dbus-daemon dbus-bin at-spi2-core python3-pyatspi weston qt6-wayland
               openbox xclip)
# What the Windows edition, its tests under Wine (scripts/test windows) and its zip and .msi
# (scripts/package zip, scripts/package msi) need; wine brings the wine and wineserver commands, wine64 the loader.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64 wine wine64 googletest wixl zip)
# What the web edition needs to be built (scripts/web): Emscripten with the acorn parser it runs
# under node, and fontTools to cut the shipped font down; its tests (scripts/test web) add the
# three browser engines (Chromium, Firefox ESR, and WebKitGTK's WebDriver with Xvfb and openbox
# for its window), GoogleTest's sources for the window behaviour suite, and npm for Playwright,
# puppeteer-core and axe-core (tests/web/package-lock.json): Debian's npm package where no npm
# came with node itself (NodeSource's nodejs brings its own).
WEB_PACKAGES=(cmake ninja-build emscripten node-acorn nodejs python3 python3-fonttools
              python3-brotli fonts-liberation)
WEB_TEST_PACKAGES=(chromium firefox-esr webkit2gtk-driver xvfb openbox googletest)
command -v npm >/dev/null 2>&1 || WEB_TEST_PACKAGES+=(npm)

# A failure, said on standard error, ends the script.
fail() { echo "decybel: $*" >&2; exit 1; }

# The releases whose archive has what the presets and the package lists need under these names:
# CMake 3.25 or newer, Qt 6, libclang-rt-dev. Debian 12 and Ubuntu 24.04 are the first; Ubuntu
# 22.04 has CMake 3.22 and no libclang-rt-dev. Elsewhere the entry point stops before installing
# anything, in one line (DECYBEL_ANY_RELEASE=1 goes on all the same).
check_release() {  # WHAT (the entry point's name, for the message)
  [ "${DECYBEL_ANY_RELEASE:-}" = 1 ] && return 0
  local id version name least=
  IFS='|' read -r id version name < <(
    ID= VERSION_ID= PRETTY_NAME=
    # shellcheck disable=SC1090
    [ -r "${DECYBEL_OS_RELEASE:-/etc/os-release}" ] && . "${DECYBEL_OS_RELEASE:-/etc/os-release}"
    echo "$ID|$VERSION_ID|${PRETTY_NAME:-an unknown system}")
  case $id in
    debian) least=12 ;;  # testing and unstable carry no VERSION_ID: newer than any release
    ubuntu) least=24.04 ;;
  esac
  if [ -n "$least" ] && { [ -z "$version" ] && [ "$id" = debian ] ||
       { [ -n "$version" ] && printf '%s\n' "$least" "$version" | sort -V -C; }; }; then
    return 0
  fi
  fail "$1 supports Debian 12 or newer and Ubuntu 24.04 or newer, not $name: upgrade, or build" \
    "by hand with CMake 3.25+, a C++20 compiler and Qt 6 as HACKING.md says (DECYBEL_ANY_RELEASE=1 tries anyway)"
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "decybel: installing packages needs root or sudo: $*" >&2
    exit 1
  fi
}

install_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
      || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "decybel: installing ${missing[*]}"
  as_root apt-get update -qq
  # Another installer at work (a desktop's updates) is waited for, not taken as a failure.
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=300 "${missing[@]}" >/dev/null
}

# The comma-separator tests run under a Polish locale, which a fresh machine has not generated.
ensure_polish_locale() {
  locale -a 2>/dev/null | grep -qi '^pl_PL\.utf-\?8$' && return 0
  as_root sed -i 's/^# *\(pl_PL.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^pl_PL.UTF-8 UTF-8' /etc/locale.gen || echo 'pl_PL.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
}

# Configures (once, and again when the presets change) and builds one preset of CMakePresets.json.
# A build that is up to date costs a fraction of a second: ninja alone sees that nothing changed,
# and re-runs CMake itself when a CMakeLists.txt did.
build_preset() {
  local preset=$1 build="$DECYBEL_ROOT/build/$1"
  if [ ! -f "$build/CMakeCache.txt" ] || [ "$DECYBEL_ROOT/CMakePresets.json" -nt "$build/CMakeCache.txt" ]; then
    (cd "$DECYBEL_ROOT" && cmake --preset "$preset" >/dev/null)
  fi
  (cd "$DECYBEL_ROOT" && cmake --build --preset "$preset")
}
