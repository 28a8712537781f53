#!/usr/bin/env bash
# Runs the test stages of scripts/test.sh N times on the last build, optionally beside a load, and
# counts how often each test program and each gtest case in it failed.
# Usage: scripts/soak.sh [-n N] [-k K] [-b] [-w W]. The load, as a busy machine has it:
#   -k K  K busy loops;
#   -b    a second clone of this repository built from nothing (scripts/build.sh), again and again;
#   -w W  W loops that start Wine programs (this build's console programs and cmd.exe) in a Wine
#         prefix of their own, so the tests' server and desktop are not theirs.
# Kept in $build/soak: every run's log, and the output of each test's first failure (<stage>_<test>.log).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${SUITE_BUILD:-$top/build}
runs=3 loops=0 clone=no winers=0
while getopts n:k:bw: opt; do
  case $opt in
    n) runs=$OPTARG ;;
    k) loops=$OPTARG ;;
    b) clone=yes ;;
    w) winers=$OPTARG ;;
    *) echo "usage: $0 [-n runs] [-k busy-loops] [-b] [-w wine-loops]" >&2; exit 2 ;;
  esac
done
soak=$build/soak
rm -rf "$soak" && mkdir -p "$soak"
load=$(mktemp -d)

# Each load runs in a process group of its own (setsid), ended as a whole at the end.
busy=()
stop_load() {
  for pid in "${busy[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  [ "$winers" -eq 0 ] || WINEPREFIX=$load/wineprefix wineserver -k 2>/dev/null || true
  rm -rf "$load"
}
trap stop_load EXIT
trap 'exit 130' INT TERM
for _ in $(seq 1 "$loops"); do
  setsid yes >/dev/null &
  busy+=($!)
done
if [ $clone = yes ]; then
  git clone -q "$top" "$load/clone"
  setsid bash -c 'while :; do
      rm -rf "$1/build"
      SUITE_BUILD=$1/build "$1/scripts/build.sh" >"$2/clone-build.log" 2>&1 || echo "soak: the clone did not build" >&2
    done' - "$load/clone" "$soak" &
  busy+=($!)
fi
if [ "$winers" -gt 0 ]; then
  WINEPREFIX=$load/wineprefix WINEDEBUG=-all wineboot -i >/dev/null 2>&1 || true
  for _ in $(seq 1 "$winers"); do
    WINEPREFIX=$load/wineprefix WINEDEBUG=-all setsid sh -c 'while :; do
        wine "$1/testchild.exe" lines:2000 >/dev/null 2>&1
        wine cmd.exe /c "dir /s C:\\windows\\system32 >nul" >/dev/null 2>&1
      done' - "$build/x86_64/bin" </dev/null &
    busy+=($!)
  done
fi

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

echo "soak: $runs runs of the test stages, $loops busy loops, clone building: $clone, $winers Wine loops, load now $(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq 1 "$runs"); do
  started=$SECONDS
  result=passed
  "$top/scripts/test.sh" --no-build >"$soak/run$run.log" 2>&1 || result=FAILED
  failures "$soak/run$run.log" "$run" | tee -a "$soak/failures" | sed 's/^/  /'
  # Starts that Wine lost and the harness made again: not failures, but worth seeing.
  grep -ah -e '^wine-run: .* starting it again' -e '^StartProcess: Wine lost the start' \
    "$build"/*/Testing/Temporary/LastTest.log 2>/dev/null |
    sed 's/^/  /' || true
  for f in "$soak"/*.run"$run"; do  # only each test's first failure is kept
    [ -e "$f" ] || continue
    if [ -e "${f%.run*}.log" ]; then rm "$f"; else mv "$f" "${f%.run*}.log"; fi
  done
  echo "run $run: $result in $((SECONDS - started)) s"
done

echo "soak: failures in $runs runs ($loops busy loops, clone building: $clone, $winers Wine loops)"
if [ -s "$soak/failures" ]; then sort "$soak/failures" | uniq -c | sort -rn; else echo "  none"; fi
