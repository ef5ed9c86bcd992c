#!/usr/bin/env bash
# scripts/test arm64-program: the whole Linux program for 64-bit ARM with its .deb, started under
# qemu-aarch64 on Xvfb, where a level is typed and the result read (tests/ui/arm64_program_test.sh).
# The target's Qt comes from the Debian archive's arm64 packages, fetched with a package state of
# this build's own and unpacked in build/arm64-sysroot: this machine's package database is not
# touched (multiarch would have it upgrade its own libraries to the archive's versions first).
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_packages build-essential cmake ninja-build g++-aarch64-linux-gnu qemu-user qt6-base-dev \
  qt6-base-dev-tools dpkg-dev xvfb xauth x11-utils xdotool xclip imagemagick
root=$DECYBEL_ROOT/build/arm64-sysroot
state=$DECYBEL_ROOT/build/arm64-apt
if [ ! -f "$root/.unpacked" ]; then
  rm -rf "$root" "$state"
  mkdir -p "$state/lists/partial" "$state/archives/partial" "$root"
  : >"$state/status"
  apt_options=(-o "Dir::State::Lists=$state/lists" -o "Dir::Cache::Archives=$state/archives"
    -o "Dir::State::Status=$state/status" -o APT::Architecture=arm64
    -o APT::Architectures::=arm64 -o Debug::NoLocking=1)
  apt-get "${apt_options[@]}" update -qq
  apt-get "${apt_options[@]}" install -y -qq --download-only --no-install-recommends \
    qt6-base-dev libgl-dev >/dev/null
  for deb in "$state"/archives/*.deb; do dpkg-deb -x "$deb" "$root"; done
  # Qt's code generators run on this machine: the host's, of the same version, not the target's.
  rm -rf "$root"/usr/lib/aarch64-linux-gnu/cmake/Qt6{Core,Gui,Widgets,DBus}Tools
  touch "$root/.unpacked"
fi
host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev)
target_qt=$(dpkg-deb -f "$state"/archives/qt6-base-dev_*_arm64.deb Version)
[ "$host_qt" = "$target_qt" ] || {
  echo "decybel: the host's Qt $host_qt and the archive's arm64 Qt $target_qt differ" >&2
  exit 1
}
build_preset linux-arm64-program
(cd "$DECYBEL_ROOT/build/linux-arm64-program" && cpack -G DEB >/dev/null)
deb=$(ls "$DECYBEL_ROOT"/build/linux-arm64-program/decybel_*_arm64.deb)
exec "$DECYBEL_ROOT/tests/ui/arm64_program_test.sh" "$deb" "$root"
