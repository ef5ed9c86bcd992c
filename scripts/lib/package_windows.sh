#!/usr/bin/env bash
# scripts/package zip|msi: the Windows edition's packages from the windows preset, in
# build/windows/package. Both check the stripped decybel.exe first: the only DLLs it needs are
# those every Windows has, and it carries its version information and DPI-aware manifest.
#   zip  the portable zip of decybel.exe
#   msi  the installer (wixl, from packaging/windows/decybel.wxs), checked as a user's machine
#        would meet it, under Wine and Xvfb in a fresh Wine prefix: installed with msiexec /i,
#        decybel.exe found in Program Files and its Start-menu entry, the installed program
#        started and ended with a click on "koniec" (exit code 0 expected), removed with
#        msiexec /x, and nothing of it left.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
USER=${USER:-$(id -un)}

if [ "${1-}" = "--under-xvfb" ]; then
  msi=$2 prefix=$3
  wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
  export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  trap 'wineserver -k 2>/dev/null || true' EXIT
  "$DECYBEL_ROOT/cmake/wine.sh" "$prefix" || fail "cannot make the Wine prefix $prefix"

  program="$prefix/drive_c/Program Files/decybel/decybel.exe"
  # The Start menu of all users, where Windows puts a per-machine entry, or the user's own, where
  # Wine's installer puts it.
  entries=("$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/decybel.lnk"
           "$prefix/drive_c/users/$USER/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/decybel.lnk")
  entry_found() { local e; for e in "${entries[@]}"; do [ -f "$e" ] && return 0; done; return 1; }

  echo "== installing $(basename "$msi")"
  "$wine" msiexec /i "$msi" /qn || fail "msiexec /i failed"
  wineserver -w
  [ -f "$program" ] || fail "no decybel.exe in Program Files after the install"
  cmp -s "$program" "$(dirname "$msi")/decybel/decybel.exe" || fail "the installed decybel.exe is not the one packed"
  entry_found || fail "no Start-menu entry decybel.lnk after the install"

  echo "== starting the installed program"
  bash "$DECYBEL_ROOT/tests/win/real_window_test.sh" --under-xvfb "$DECYBEL_ROOT/cmake/wine.sh" \
    "$program" "$prefix" "$(dirname "$msi")" \
    || fail "the installed program did not start, show its window and end with code 0"

  echo "== removing it"
  "$wine" msiexec /x "$msi" /qn || fail "msiexec /x failed"
  wineserver -w
  [ ! -e "$program" ] || fail "decybel.exe is still in Program Files after the removal"
  [ ! -e "$(dirname "$program")" ] || fail "the folder Program Files\\decybel is still there after the removal"
  entry_found && fail "the Start-menu entry is still there after the removal"
  if "$wine" reg query 'HKLM\Software\decybel' >/dev/null 2>&1; then
    fail "the registry key HKLM\\Software\\decybel is still there after the removal"
  fi
  echo "decybel: the .msi installed, started, ended with 0 and removed cleanly"
  exit 0
fi

what=$1
install_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
# Xvfb and the X tools of the real-window check come with the test packages.
[ "$what" = zip ] || install_packages "${TEST_PACKAGES[@]}"
build_preset windows
build="$DECYBEL_ROOT/build/windows"
out="$build/package"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
name="decybel-$version-windows-x64"
rm -rf "$out/decybel" "$out/$name.$what"
mkdir -p "$out/decybel"

exe="$out/decybel/decybel.exe"
x86_64-w64-mingw32-strip -o "$exe" "$build/win/decybel.exe"
cp "$DECYBEL_ROOT/LICENSE" "$out/decybel/LICENSE.txt"

# One static program: the only DLLs it names are those every Windows has.
dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | sort -f | tr '\n' ' ')
for dll in $dlls; do
  case "${dll,,}" in
    kernel32.dll | user32.dll | gdi32.dll | msvcrt.dll | comctl32.dll | ole32.dll) ;;
    *) fail "decybel.exe needs $dll, which Windows does not bring" ;;
  esac
done
# Its resources: the version information and the DPI-aware manifest (the real-window test looks
# at the icon that the window shows).
strings -el "$exe" | grep -A1 -x ProductVersion | grep -qx "$version" || fail "decybel.exe has no version information $version"
grep -q '<dpiAware[^>]*>true</dpiAware>' <(strings "$exe") || fail "decybel.exe has no DPI-aware manifest"
echo "decybel: decybel.exe $(stat -c %s "$exe") bytes, needs only: $dlls"

if [ "$what" = zip ]; then
  (cd "$out" && zip -q -9 -r "$name.zip" decybel)
  ls -l "$out/$name.zip"
  exit 0
fi

# wixl finds the packed files by names relative to where it runs.
cp "$DECYBEL_ROOT/win/decybel.ico" "$out/decybel.ico"
(cd "$out" && wixl -a x64 -D "Version=$version" -D Program=decybel/decybel.exe -D Icon=decybel.ico \
  -o "$name.msi" "$DECYBEL_ROOT/packaging/windows/decybel.wxs")
rm "$out/decybel.ico"
ls -l "$out/$name.msi"
prefix="$build/wineprefix-msi"
rm -rf "$prefix"  # a machine on which decybel was never installed
exec "$DECYBEL_ROOT/scripts/lib/under_xvfb" 1600x1000x24 300 \
  bash "${BASH_SOURCE[0]}" --under-xvfb "$out/$name.msi" "$prefix"
