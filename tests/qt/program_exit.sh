#!/bin/sh
# Runs the real program on a virtual display, presses Exit with the mouse and
# expects the program to end by itself with status 0.
set -eu
program=$1
exec 3>"${TMPDIR:-/tmp}/xvfb-display.$$"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "${TMPDIR:-/tmp}/xvfb-display.$$"' EXIT
for _ in $(seq 100); do [ -s "${TMPDIR:-/tmp}/xvfb-display.$$" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "${TMPDIR:-/tmp}/xvfb-display.$$")"
unset QT_QPA_PLATFORM

"$program" &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Sondrik database v\.1\.0\.0\.8 by www\.varnholt\.example$' | head -n 1)
[ -n "$window" ] || { echo "no window appeared"; kill "$pid"; exit 1; }
# Exit: 584,8 113x33 in the client area.
xdotool mousemove --window "$window" 640 24 click 1
if ! timeout 10 tail --pid="$pid" -f /dev/null; then
    echo "program did not end after Exit"
    kill "$pid"
    exit 1
fi
status=0
wait "$pid" || status=$?
echo "exit status $status"
[ "$status" -eq 0 ]
