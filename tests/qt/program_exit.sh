#!/bin/sh
# Runs the real program on a virtual display, presses Exit with the mouse and
# expects the program to end by itself with status 0.
set -eu
program=$1
export DISPLAY=":$(( 90 + $$ % 100 ))"
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

"$program" &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Sondrik database v\.1\.0\.0\.8 by www\.varnholt\.example$' | head -n 1)
# Exit: 584,8 113x33 in the client area.
xdotool mousemove --window "$window" 640 24 click 1
status=0
timeout 10 tail --pid="$pid" -f /dev/null || { echo "program did not end after Exit"; kill "$pid"; exit 1; }
wait "$pid" || status=$?
echo "exit status $status"
[ "$status" -eq 0 ]
