#!/usr/bin/env bash
# screenshot.sh OUT.png PROGRAM.exe [ARGS...]: runs a program under Wine on a private Xvfb, waits
# for its window, and writes a PNG of the screen. A bare name (Corvale.exe) is taken from
# build/x86_64/bin. A missing program, one that shows no window, or a blank screen is an error with
# a message and a non-zero status, and no picture.
# screenshot.sh --suite [FOLDER]: photographs every window of the three programs, skinned, as the
# end-to-end test drives them (main forms, hot and pressed looks, message boxes, system dialogs,
# work form), one PNG per window into FOLDER (build/suite-pictures by default).
# Programs run inside Wine's virtual desktop (set up by setup.sh), so Wine draws captions and frames.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${SUITE_BUILD:-$top/build}
. "$top/scripts/xvfb.sh"
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$top/scripts/setup.sh" >/dev/null  # the prefix with its desktop and Wine's own faces

if [ "${1:-}" = "--suite" ]; then
  out=$(mkdir -p "${2:-$build/suite-pictures}" && cd "${2:-$build/suite-pictures}" && pwd)
  [ -f "$build/x86_64/build.ninja" ] || cmake -S "$top" -B "$build/x86_64" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DSUITE_WINEPREFIX="$build/wineprefix" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-x86_64.cmake" >/dev/null
  cmake --build "$build/x86_64" --target SkinnedSuite_test >/dev/null
  trap 'wineserver -k 2>/dev/null || true; xvfb_stop' EXIT
  xvfb_start
  status=0
  (cd "$build/x86_64/tests" && SUITE_BIN="$build/x86_64/bin" SUITE_SHOTS="$out" \
      "$build/x86_64/wine-run.sh" ./SkinnedSuite_test.exe) >/dev/null || status=$?
  for bmp in "$out"/*.bmp; do
    [ -f "$bmp" ] && convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp" && echo "screenshot: ${bmp%.bmp}.png"
  done
  [ $status -eq 0 ] || echo "screenshot: the end-to-end run failed (status $status): some pictures may be missing" >&2
  exit $status
fi

[ $# -ge 2 ] || { echo "usage: screenshot.sh OUT.png PROGRAM.exe [ARGS...] | --suite [FOLDER]" >&2; exit 2; }
out=$1; shift
program=$1; shift
# A bare name is a program of the build.
if [[ "$program" != */* && "$program" != *\\* ]]; then
  [ -f "$build/x86_64/bin/$program" ] || {
    echo "screenshot: no $program in $build/x86_64/bin (scripts/build.sh builds the programs)" >&2; exit 1; }
  program=$build/x86_64/bin/$program
fi
[ -f "$program" ] || { echo "screenshot: no program $program" >&2; exit 1; }
rm -f "$out"
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wineserver -k 2>/dev/null || true; xvfb_stop; }
trap cleanup EXIT
xvfb_start
wine "$program" "$@" >/dev/null 2>&1 &
pid=$!
# Wait until a window of the program is shown (Wine names the X window after the program's file),
# then give it a moment to paint.
exe=$(basename "$program" | tr '[:upper:]' '[:lower:]')
shown() {
  local id
  for id in $(xwininfo -root -tree 2>/dev/null | grep -F "(\"$exe\" " | grep -v '"Default IME"' | awk '{print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable' && return 0
  done
  return 1
}
for _ in $(seq 1 150); do
  shown && break
  kill -0 "$pid" 2>/dev/null || { echo "screenshot: $program ended before it showed a window" >&2; exit 1; }
  sleep 0.2
done
shown || { echo "screenshot: $program showed no window within 30 s" >&2; exit 1; }
sleep "${SHOT_DELAY:-2}"
import -window root "$out"
# One colour everywhere: nothing was drawn, which is no picture of the program.
if [ "$(identify -format '%k' "$out")" -le 1 ]; then
  rm -f "$out"
  echo "screenshot: the screen was a single colour, no picture of $program written" >&2
  exit 1
fi
echo "screenshot: $out"
