#!/usr/bin/env bash
# scripts/package deb: builds the Debian package of decybel and checks it as a user's machine
# would meet it: validates the installed desktop entry and AppStream metainfo, runs lintian,
# installs the package with apt-get, starts the installed program under Xvfb, closes its window
# and expects exit code 0, and removes the package again. As root or through sudo.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

build="$DECYBEL_ROOT/build/package"
stage="$build/stage"
window_title="Tonvarek - Brezlak  - v.1"
window_wait=30    # seconds for the window to appear
exit_wait=10      # seconds for the program to end after the close request

step() { printf '\n== %s\n' "$*"; }

we_installed=
cleanup() {
  local status=$?
  if [ -n "$we_installed" ]; then
    step "removing the package"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq decybel >/dev/null \
      || { echo "decybel: apt-get remove decybel failed" >&2; status=1; }
  fi
  rm -rf "$stage"
  exit "$status"
}
trap cleanup EXIT

if dpkg-query -W -f='${Status}' decybel 2>/dev/null | grep -q 'install ok installed'; then
  fail "decybel is installed on this machine already; remove it first (apt-get remove decybel)"
fi

step "building in $build"
build_preset package

step "installing into $stage"
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
app_id=org.decybel.decybel
expected=(
  usr/bin/decybel
  "usr/share/applications/$app_id.desktop"
  "usr/share/metainfo/$app_id.metainfo.xml"
  "usr/share/icons/hicolor/32x32/apps/$app_id.png"
  "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  usr/share/man/man1/decybel.1.gz
  usr/share/doc/decybel/copyright
  usr/share/doc/decybel/changelog.gz
)
for file in "${expected[@]}"; do
  [ -f "$stage/$file" ] || fail "the installation lacks /$file"
done
[ -x "$stage/usr/bin/decybel" ] || fail "/usr/bin/decybel is not executable"

step "desktop-file-validate"
# Its hints count too: each one names a way in which menus would show the entry wrongly.
report=$(desktop-file-validate "$stage/usr/share/applications/$app_id.desktop" 2>&1) \
  || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
echo "no errors, warnings or hints"
step "appstreamcli validate --no-net"
appstreamcli validate --no-net "$stage/usr/share/metainfo/$app_id.metainfo.xml"
appstreamcli validate-tree --no-net "$stage"

step "cpack -G DEB"
rm -f "$build"/decybel_*.deb
(cd "$DECYBEL_ROOT" && cpack --preset package)
debs=("$build"/decybel_*_"$(dpkg --print-architecture)".deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single decybel_*.deb"
deb=${debs[0]}
dpkg-deb --field "$deb" Package Version Architecture Maintainer Section Depends Recommends
depends=$(dpkg-deb --field "$deb" Depends)
for needed in fonts-liberation fonts-dejavu-core qt6-translations-l10n libqt6widgets6 libc6; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "the package does not depend on $needed"
done
recommends=$(dpkg-deb --field "$deb" Recommends)
[[ ", $recommends," == *", qt6-wayland"[\ ,]* ]] || fail "the package does not recommend qt6-wayland"

step "lintian"
lintian --tag-display-limit 0 --fail-on error "$deb"
echo "lintian: no errors (any warnings are listed above)"

step "apt-get install $deb"
we_installed=yes
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
[ -x /usr/bin/decybel ] || fail "the package installed no /usr/bin/decybel"

step "starting /usr/bin/decybel under Xvfb and closing its window"
# The start-up timer starts the program, waits for its window, checks the caption, asks the window
# to close as its close box does, and fails unless the program then ends with exit code 0.
timer="$build/map_timer"
c++ -std=c++20 -O2 -o "$timer" "$DECYBEL_ROOT/bench/startup/map_timer.cpp" -lxcb
"$DECYBEL_ROOT/scripts/lib/under_xvfb" 1600x1000x24 $((window_wait + exit_wait + 30)) \
  "$timer" --timeout-ms $((window_wait * 1000)) --caption "$window_title" /usr/bin/decybel \
  || fail "the installed program did not show its window and end cleanly"
echo "the program ended with exit code 0"

step "package checks passed: $(basename "$deb")"
