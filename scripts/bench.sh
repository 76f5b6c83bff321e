#!/usr/bin/env bash
# Release build and every benchmark. Usage: scripts/bench.sh [benchmark args]
# Figures depend on the machine and on what else runs on it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"

build="$top/build/bench"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DQUELLIX_BUILD_TESTS=OFF -DQUELLIX_BUILD_BENCH=ON >/dev/null
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
for b in bench/comm/bench_nodeprep bench/config/bench_config \
         bench/comm_pacing/bench_comm_pacing bench/app/bench_app \
         bench/remote/bench_remote; do
  echo "== $b"
  "$build/$b" "$@"
done
