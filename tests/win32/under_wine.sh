#!/bin/bash
# Runs one Windows program of the tests under Wine (inside an X display, e.g.
# under xvfb-run), then stops the prefix's wineserver with whatever is still
# running, so the next test starts afresh on its own display.
#   under_wine.sh PREFIX [--dpi DPI] PROGRAM [ARGUMENT...]
# The screen runs at DPI dots per inch (96 unless given): tests share a prefix,
# so each run sets it.
set -u
export WINEPREFIX=$1
shift
dpi=96
if [ "${1:-}" = --dpi ]; then
  dpi=$2
  shift 2
fi
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
# Wine takes the DPI from where Windows keeps the user's setting.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
wine "$@"
status=$?
wineserver -k 2>/dev/null
wineserver -w
exit $status
