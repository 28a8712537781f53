#!/usr/bin/env bash
# Builds everything and runs every test: native ones directly, Windows ones (x86_64) under Wine and Xvfb.
# --no-build: only the two test stages, on what the last build left (scripts/soak.sh runs them so).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${SUITE_BUILD:-$top/build}
if [ "${1:-}" != --no-build ]; then
  "$top/scripts/setup.sh"
  "$top/scripts/build.sh"
fi

. "$top/scripts/xvfb.sh"
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# A start that Wine lost can leave its loader behind, known to no server: what of this prefix still
# runs once the server has ended is said and ended.
end_leftovers() {
  local pid left=()
  for pid in $(grep -lzx "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3); do
    case $(readlink "/proc/$pid/exe" 2>/dev/null) in */wine*) left+=("$pid") ;; esac
  done
  [ ${#left[@]} -eq 0 ] && return 0  # a bare return in the exit trap would give the run's status
  for pid in "${left[@]}"; do echo "test: ended a Wine process left behind: $pid $(tr '\0' ' ' <"/proc/$pid/cmdline")"; done
  kill -9 "${left[@]}" 2>/dev/null || true
}
cleanup() { wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; end_leftovers; xvfb_stop; }
trap cleanup EXIT
xvfb_start
wineserver -p 30 || true  # one server for the whole run: Wine's start-up is paid once

status=0
(cd "$build/native" && ctest --output-on-failure -j"$(nproc)") || status=1
(cd "$build/x86_64" && ctest --output-on-failure -j"$(nproc)" --timeout 300) || status=1
# Screenshots the tests took, as PNGs for people.
for bmp in "$build"/x86_64/screenshots/*.bmp; do
  [ -f "$bmp" ] && convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
done
[ $status -eq 0 ] && echo "all tests passed" || echo "tests FAILED"
exit $status
