#!/usr/bin/env bash
# Runs the test stages of scripts/test.sh N times on the last build, optionally beside K busy loops,
# and counts how often each test program and each gtest case in it failed.
# Usage: scripts/soak.sh [-n N] [-k K]. Kept in $build/soak: every run's log, and the output of each
# test's first failure (<stage>_<test>.log).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${SUITE_BUILD:-$top/build}
runs=3 loops=0
while getopts n:k: opt; do
  case $opt in
    n) runs=$OPTARG ;;
    k) loops=$OPTARG ;;
    *) echo "usage: $0 [-n runs] [-k busy-loops]" >&2; exit 2 ;;
  esac
done
soak=$build/soak
rm -rf "$soak" && mkdir -p "$soak"

busy=()
stop_busy() { [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true; }
trap stop_busy EXIT
trap 'exit 130' INT TERM
for _ in $(seq 1 "$loops"); do
  yes >/dev/null &
  busy+=($!)
done

# From a run's log: "test <stage>/<name>" and "case <stage>/<name> <gtest case>" per failure, and each
# failed test's output in <stage>_<name>.run<N>.
failures() {  # log run
  awk -v soak="$soak" -v run="$2" '
    /^Test project / { n = split($3, p, "/"); stage = p[n] }
    /^ *Start +[0-9]+: / || / tests passed, / { name = "" }
    /^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: / {
      name = ""
      if ($0 !~ / Passed /) { name = stage "/" $4; file = soak "/" stage "_" $4 ".run" run; print "test " name }
    }
    name != "" { print > file }
    name != "" && /^\[  FAILED  \] .* \([0-9]+ ms\)$/ { c = $4; sub(/,$/, "", c); print "case " name " " c }
  ' "$1"
}

echo "soak: $runs runs of the test stages, $loops busy loops, load now $(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq 1 "$runs"); do
  started=$SECONDS
  result=passed
  "$top/scripts/test.sh" --no-build >"$soak/run$run.log" 2>&1 || result=FAILED
  failures "$soak/run$run.log" "$run" | tee -a "$soak/failures" | sed 's/^/  /'
  # Starts that Wine lost and the harness made again: not failures, but worth seeing.
  grep -ah -e '^wine-run: .* starting it again' -e '^ChildProcess: Wine lost the start' \
    "$build"/*/Testing/Temporary/LastTest.log 2>/dev/null |
    sed 's/^/  /' || true
  for f in "$soak"/*.run"$run"; do  # only each test's first failure is kept
    [ -e "$f" ] || continue
    if [ -e "${f%.run*}.log" ]; then rm "$f"; else mv "$f" "${f%.run*}.log"; fi
  done
  echo "run $run: $result in $((SECONDS - started)) s"
done

echo "soak: failures in $runs runs ($loops busy loops)"
if [ -s "$soak/failures" ]; then sort "$soak/failures" | uniq -c | sort -rn; else echo "  none"; fi
