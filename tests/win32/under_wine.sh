#!/bin/bash
# Runs one Windows program of the tests under Wine (inside an X display, e.g.
# under xvfb-run), then stops the prefix's wineserver with whatever is still
# running, so the next test starts afresh on its own display.
#   under_wine.sh PREFIX PROGRAM [ARGUMENT...]
set -u
export WINEPREFIX=$1
shift
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
wine "$@"
status=$?
wineserver -k 2>/dev/null
wineserver -w
exit $status
