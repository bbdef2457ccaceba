#!/bin/bash
# Prepares a Wine prefix that the Windows program's tests run in (call it
# inside an X display, e.g. under xvfb-run). The first run takes a while;
# later runs only bring the prefix up to date.
#   wine_prefix.sh PREFIX wine|system
# With "wine" the prefix has the fonts Wine ships, as an upstream Wine sets up
# a prefix; with "system" only the system's fonts, which Wine finds through
# fontconfig, as Debian's wine64 sets up a prefix. Fonts are not substituted
# otherwise: the program must fit its captions with what a prefix gives.
set -eu
prefix=$1 fonts=$2
export WINEPREFIX=$prefix WINEDEBUG=-all
# No Mono or Gecko: Wine would otherwise offer to download them.
export WINEDLLOVERRIDES="mscoree=;mshtml="

mkdir -p "$prefix"
wineboot -u
wineserver -w

# Debian's wine64 does not find the fonts Wine ships (fonts-wine) by itself;
# the prefix's font folder does.
if [ "$fonts" = wine ]; then
  for font in /usr/share/wine/fonts/*; do
    ln -sf "$font" "$prefix/drive_c/windows/Fonts/"
  done
fi
# One virtual desktop: Wine draws the title bars itself and keeps the keyboard
# with the program's window, with no window manager around.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null
wineserver -w
echo "Wine prefix ready: $prefix ($fonts fonts)"
