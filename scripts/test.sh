#!/usr/bin/env bash
# Set-up, sanitizer build and every test. Usage: scripts/test.sh [ctest args]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"

build="$top/build/asan"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DQUELLIX_SANITIZE=ON -DQUELLIX_BUILD_TESTS=ON -DQUELLIX_BUILD_BENCH=ON >/dev/null
cmake --build "$build"

# Any sanitizer report ends the test program with a failure.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir "$build" --output-on-failure -j2 "$@"
