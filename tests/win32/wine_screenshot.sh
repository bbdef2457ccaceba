#!/bin/bash
# Shows the program under Wine in two states, takes a screenshot of each and
# compares what lies on the screen with the picture files: the board picture,
# the handset picture standing in front of the white frame, and the banner.
# The screen runs at DPI dots per inch. Run inside an X display (under
# xvfb-run); the screenshots stay in OUTDIR.
#   wine_screenshot.sh PREFIX DPI DRIVER PROGRAM PICTURE_DIR OUTDIR
set -u
prefix=$1 dpi=$2 driver=$3 program=$4 pictures=$5 out=$6
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
mkdir -p "$out"
# Wine takes the DPI from where Windows keeps the user's setting.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
passed=0 failed=0

# Pixels of the screenshot's area (w h x y) that differ from the expected
# picture by more than the fuzz, which absorbs the two JPEG decoders' rounding.
differing() {
  convert "$1" -crop "${2}x${3}+${4}+${5}" +repage "$out/area.png"
  compare -metric AE -fuzz 3% "$out/area.png" "$6" null: 2>&1
}

pose() {
  local name=$1 variant=$2 board=$3 handset=$4
  if ! wine "$driver" pose "$program" $variant >"$out/$name.txt"; then
    cat "$out/$name.txt"
    failed=$((failed + 1))
    return
  fi
  read -r _ x y < <(tr -d '\r' <"$out/$name.txt" | grep '^client')
  convert "$pictures/frame.gif" "$pictures/$handset" -geometry +16+8 -composite "$out/$name-panel.png"
  local areas=(
    "board $board|450 465 $((x + 8)) $((y + 8))|$pictures/$board"
    "handset $handset in front of the white frame|100 109 $((x + 472)) $((y + 8))|$out/$name-panel.png"
    "banner|227 42 $((x + 472)) $((y + 432))|$pictures/banner.bmp"
  )
  # The window paints after the driver has returned: look again for a while.
  local attempt results
  for attempt in $(seq 1 20); do
    import -window root "$out/$name.png"
    results=()
    local area all=0
    for area in "${areas[@]}"; do
      IFS='|' read -r what geometry expected <<<"$area"
      local count
      count=$(differing "$out/$name.png" $geometry "$expected")
      results+=("$what|$count")
      [ "$count" = 0 ] || all=1
    done
    [ $all = 0 ] && break
    sleep 0.5
  done
  local result
  for result in "${results[@]}"; do
    IFS='|' read -r what count <<<"$result"
    if [ "$count" = 0 ]; then
      echo "ok - $name: $what shown as the picture file"
      passed=$((passed + 1))
    else
      echo "FAILED - $name: $what: $count pixels differ (screenshot $out/$name.png)"
      failed=$((failed + 1))
    fi
  done
  wineserver -k 2>/dev/null
  wineserver -w
}

pose opening "" board-00.jpg handset-00.gif
pose v3i-second-view v3i-second-view board-22.bmp handset-09.gif
echo "$passed passed, $failed failed"
[ $failed = 0 ] && [ $passed -gt 0 ]
