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
# Each figure runs beside its floor in the same benchmark; the load of the
# machine is printed with every program's figures, since it weighs on them.
for b in bench/comm/bench_nodeprep bench/config/bench_config \
         bench/comm_pacing/bench_comm_pacing bench/wall/bench_wall \
         bench/app/bench_app bench/app/bench_recall bench/remote/bench_remote; do
  echo "== $b ($(uptime))"
  "$build/$b" "$@"
done
