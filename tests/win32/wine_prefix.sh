#!/bin/bash
# Prepares the Wine prefix that the Windows program's tests run in (call it
# inside an X display, e.g. under xvfb-run). The first run takes a while;
# later runs only bring the prefix up to date.
set -eu
prefix=$1
export WINEPREFIX=$prefix WINEDEBUG=-all
# No Mono or Gecko: Wine would otherwise offer to download them.
export WINEDLLOVERRIDES="mscoree=;mshtml="

mkdir -p "$prefix"
wineboot -u
wineserver -w

# Debian's wine64 does not find the fonts Wine ships (fonts-wine) by itself;
# the prefix's font folder does.
for font in /usr/share/wine/fonts/*; do
  ln -sf "$font" "$prefix/drive_c/windows/Fonts/"
done
# Windows renders MS Shell Dlg, the dialog font the layout was drawn for, with
# Microsoft Sans Serif; Wine would take the wider Tahoma. MS Sans Serif has the
# Windows metrics.
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
  /v 'MS Shell Dlg' /d 'MS Sans Serif' /f >/dev/null
# One virtual desktop: Wine draws the title bars itself and keeps the keyboard
# with the program's window, with no window manager around.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null
wineserver -w
echo "Wine prefix ready: $prefix"
