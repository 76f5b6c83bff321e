#!/usr/bin/env bash
# Set-up, build, and start the console on the demo application directory.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"

build="$top/build/release"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQUELLIX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build"
exec "$build/appdir/QUELLIX_LCD" "$@"
