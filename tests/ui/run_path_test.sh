#!/usr/bin/env bash
# No built program looks for its libraries in the current folder: none carries an empty or
# relative run path entry (readelf -d), and the program started from a folder that holds a
# library of the name of one it needs still loads the system's.
#
#   run_path_test.sh BUILD_DIR PROGRAM
set -euo pipefail
build=$1 program=$(realpath "$2")
failed=0

checked=0
while IFS= read -r -d '' file; do
  head -c 4 "$file" 2>/dev/null | grep -q 'ELF' || continue
  checked=$((checked + 1))
  while IFS= read -r paths; do
    IFS=: read -r -a entries <<<"$paths:"
    # An empty list has one empty entry too.
    [ "$paths" = "" ] && entries=("")
    for entry in "${entries[@]}"; do
      if [ -z "$entry" ] || [ "${entry#/}" = "$entry" ]; then
        echo "run_path_test: $file has the run path [$paths], with the entry '$entry'"
        failed=1
        break
      fi
    done
  done < <(readelf -d "$file" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p')
done < <(find "$build" -type f \( -perm -u+x -o -name '*.so*' \) -not -path '*/CMakeFiles/*' -print0)
echo "run_path_test: $checked programs and libraries read"
[ "$checked" -gt 0 ] || { echo "run_path_test: no program found under $build"; exit 1; }

# A library planted in the current folder under the name of the Qt core library: the loader,
# asked where it finds each library, names the system's.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(libQt6Core[^]]*\)\]$/\1/p')
[ -n "$needed" ] || { echo "run_path_test: $program needs no Qt core library?"; exit 1; }
cp "$(ldd "$program" | awk -v lib="$needed" '$1 == lib { print $3 }')" "$folder/$needed"
line=$(cd "$folder" && LD_TRACE_LOADED_OBJECTS=1 "$program" 2>&1 | grep -F "$needed" | head -1)
found=$(awk '{ print $3 }' <<<"$line")
if [ "${found#/}" = "$found" ] || [ "$(dirname "$found")" = "$folder" ]; then
  echo "run_path_test: the loader takes the planted library: $line"
  failed=1
fi
echo "run_path_test: from a folder holding its own $needed, the program loads $found"
exit "$failed"
