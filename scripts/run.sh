#!/usr/bin/env bash
# Set-up, build, and start the console on the demo application directory,
# together with the wall simulator that plays the wall on pseudo-terminals
# (the demo sys.ini points COM1..3 at the simulator's links in dev/).
#
#   scripts/run.sh                 console and simulator
#   scripts/run.sh --console-only  the console alone (real serial ports)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"

build="$top/build/release"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQUELLIX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build"
appdir="$build/appdir"

if [ "${1:-}" = "--console-only" ]; then
  exec "$appdir/QUELLIX_LCD"
fi

"$build/tools/wallsim/wallsim" "$appdir" &
sim=$!
console=
# However the script ends (the console closed, Ctrl+C, a kill of this
# script), neither program is left behind.
trap 'for p in $console $sim; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true' EXIT

# Wait until the simulator has made the links that sys.ini names in dev/.
links=$(sed -n 's/^COM[0-9]*=\(dev\/.*\)$/\1/p' "$appdir/sys.ini" | tr -d '\r')
for _ in $(seq 100); do
  missing=0
  for l in $links; do [ -e "$appdir/$l" ] || missing=1; done
  [ $missing = 0 ] && break
  kill -0 "$sim" 2>/dev/null || { echo "the wall simulator did not start" >&2; exit 1; }
  sleep 0.1
done

"$appdir/QUELLIX_LCD" &
console=$!
wait "$console"
