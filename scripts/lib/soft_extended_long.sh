#!/usr/bin/env bash
# scripts/test x87: the long run of the core's software extended type against the x87 unit,
# 100 million generated cases per operation (add, subtract, multiply, divide, compare, the
# conversions), every result's 80 bits and status flags compared, with the figures.
# DECYBEL_SOFT_EXTENDED_CASES and DECYBEL_SOFT_EXTENDED_SEED choose the run; it builds the
# preset "differential".
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_packages "${BUILD_PACKAGES[@]}" libgtest-dev libmpfr-dev
build_preset differential
exec "$DECYBEL_ROOT/build/differential/tests/differential/soft_extended_long"
