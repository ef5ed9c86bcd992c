#!/usr/bin/env bash
# scripts/test fuzz: builds the libFuzzer targets with Clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (the preset "fuzz", build/fuzz) and runs each for a bounded time from
# its committed seed corpus; any finding fails the script and leaves its input under build/fuzz/artifacts.
# DECYBEL_FUZZ_SECONDS: time per target (default 60).
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_packages "${BUILD_PACKAGES[@]}" clang libclang-rt-dev libmpfr-dev libgtest-dev
build=$DECYBEL_ROOT/build/fuzz
seconds=${DECYBEL_FUZZ_SECONDS:-60}
targets=(parse_number_fuzz format_fixed_fuzz)
build_preset fuzz

failed=0
summary=()
for target in "${targets[@]}"; do
  # New inputs go to the build's own corpus; the committed seeds are only read.
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target/"
  mkdir -p "$corpus" "$artifacts"
  log="$build/$target.log"
  echo "== $target: ${seconds} s"
  set +e
  # Inputs up to 16 KiB: past the 11,520 digits that number entry keeps (libFuzzer would take the
  # longest seed as the bound, 4 KiB at least).
  "$build/tests/fuzz/$target" -max_total_time="$seconds" -max_len=16384 -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$corpus" "$DECYBEL_ROOT/tests/fuzz/corpus/$target" >"$log" 2>&1
  status=$?
  set -e
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  coverage=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)
  if [ "$status" -ne 0 ]; then
    failed=1
    tail -n 40 "$log"
    summary+=("$target: FINDING (exit $status), see $log and $artifacts")
  else
    summary+=("$target: ${runs:-?} executions, ${coverage:-no coverage figure}, corpus $(ls "$corpus" | wc -l) inputs")
  fi
done
printf '%s\n' "${summary[@]}"
exit "$failed"
