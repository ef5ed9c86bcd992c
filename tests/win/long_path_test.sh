#!/usr/bin/env bash
# The application title from a path longer than MAX_PATH: copies the program long_path_title.exe
# as Long_Path_Title.exe into a folder whose path makes the full file name over 300 characters
# long, runs it there under Wine (null display) and takes its exit code.
#
#   long_path_test.sh WINE_SH PROGRAM.exe WINE_PREFIX WORK_DIR
set -uo pipefail
fail() { echo "long_path_test: $*" >&2; exit 1; }
[ $# -eq 4 ] || fail "usage: $0 WINE_SH PROGRAM.exe WINE_PREFIX WORK_DIR"
wine_sh=$1 program=$2 prefix=$3
deep=$(realpath -m "$4")
for part in a b c; do deep+=/$(printf "$part%.0s" {1..100}); done
rm -rf "$(realpath -m "$4")" && mkdir -p "$deep" || fail "cannot create $deep"
cp "$program" "$deep/Long_Path_Title.exe" || fail "cannot copy $program"
"$wine_sh" --null-display "$prefix" "$deep/Long_Path_Title.exe"
