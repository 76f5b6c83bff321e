#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer) and runs each for a while.
# Usage: scripts/fuzz.sh [seconds each, default 60] [libFuzzer options]
# Findings land in build/fuzz/<target>/artifacts; the run fails on any.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
seconds=${1:-60}
shift || true

build="$top/build/fuzz"
cmake -S "$top/fuzz" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang \
      -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build"

status=0
for target in nodeprep document; do
  "$top/fuzz/run.sh" "$build/fuzz_$target" "$seconds" "$build/$target" "$@" || status=1
done
exit $status
