#!/usr/bin/env bash
# The entry points' check of the release they run on (check_release in scripts/lib/setup.sh):
# a release whose archive has what the build needs goes on; any other stops at once with one line
# that names the system and what to do. Each row is an os-release file, its lines
# separated by ";", and whether it goes on.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
rows=(
  'ID=debian;VERSION_ID="12";PRETTY_NAME="Debian GNU/Linux 12 (bookworm)"|yes'
  'ID=debian;VERSION_ID="13";PRETTY_NAME="Debian GNU/Linux 13 (trixie)"|yes'
  'ID=debian;PRETTY_NAME="Debian GNU/Linux trixie/sid"|yes'
  'ID=debian;VERSION_ID="11";PRETTY_NAME="Debian GNU/Linux 11 (bullseye)"|no'
  'ID=ubuntu;VERSION_ID="24.04";PRETTY_NAME="Ubuntu 24.04.1 LTS";ID_LIKE=debian|yes'
  'ID=ubuntu;VERSION_ID="24.10";PRETTY_NAME="Ubuntu 24.10"|yes'
  'ID=ubuntu;VERSION_ID="22.04";PRETTY_NAME="Ubuntu 22.04.5 LTS";ID_LIKE=debian|no'
  'ID=ubuntu;VERSION_ID="23.10";PRETTY_NAME="Ubuntu 23.10"|no'
  'ID=fedora;VERSION_ID="40";PRETTY_NAME="Fedora Linux 40"|no'
  '|no'
)
failed=0
for row in "${rows[@]}"; do
  fields=${row%|*} expected=${row##*|}
  tr ';' '\n' <<<"$fields" >"$dir/os-release"
  out=$(DECYBEL_OS_RELEASE="$dir/os-release" DECYBEL_ANY_RELEASE= bash -c \
          'source "$1/../../scripts/lib/setup.sh"; check_release scripts/test; echo on' _ "$here" 2>&1)
  code=$?
  if [ "$expected" = yes ]; then
    [ "$code" -eq 0 ] && [ "$out" = on ] && continue
  else
    name=$(sed -n 's/^PRETTY_NAME="\(.*\)"$/\1/p' "$dir/os-release")
    [ "$code" -eq 1 ] && [ "$(wc -l <<<"$out")" -eq 1 ] &&
      [[ $out == "decybel: scripts/test supports Debian 12 or newer"*"not ${name:-an unknown system}:"* ]] &&
      continue
  fi
  echo "release_check_test: $fields: code $code, said: $out (expected to go on: $expected)" >&2
  failed=1
done
[ "$failed" -eq 0 ] && echo "release_check_test: ${#rows[@]} releases, each going on or stopping as it should"
exit "$failed"
