#!/usr/bin/env bash
# Runs one fuzz target for a while and fails on any finding.
# Usage: fuzz/run.sh <target binary> <seconds> <work folder> [libFuzzer options]
# New inputs go to <work folder>/corpus and findings to <work folder>/artifacts;
# the seeds (fuzz/corpus/<name>, and for the document the test fixtures) are
# only read.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
binary=$(realpath "$1")
seconds=$2
mkdir -p "$3/corpus" "$3/artifacts"
work=$(cd "$3" && pwd)
rm -f "$work"/fuzz-*.log
shift 3
name=$(basename "$binary")
name=${name#fuzz_}
seeds=("$here/corpus/$name")
if [ "$name" = document ]; then
  seeds+=("$here/../tests/fixtures")
fi
cd "$work"
log="$work/fuzz.log"
set +e
"$binary" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$@" "$work/corpus" "${seeds[@]}" >"$log" 2>&1
rc=$?
set -e
# With -jobs the runs log to fuzz-<n>.log in the work folder (and the main
# log repeats them).
shopt -s nullglob
logs=("$work"/fuzz-*.log)
[ ${#logs[@]} -gt 0 ] || logs=("$log")
execs=$(grep -h "stat::number_of_executed_units" "${logs[@]}" | awk '{s += $2} END {print s + 0}')
if [ $rc -ne 0 ] || grep -q -h "ERROR: \|broken: \|deadly signal" "${logs[@]}"; then
  grep -h -B2 -A30 "ERROR: \|broken: \|deadly signal" "${logs[@]}" | head -80
  echo "fuzz_$name: FINDING after $execs runs; inputs in $work/artifacts"
  exit 1
fi
echo "fuzz_$name: $execs runs in ${seconds} s, no finding"
