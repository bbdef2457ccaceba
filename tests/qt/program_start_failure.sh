#!/bin/bash
# Starts the real program where it cannot run and expects one clear report and
# exit status 1, never Qt's abort.
#   program_start_failure.sh no-display PROGRAM
#   program_start_failure.sh no-decoder PROGRAM PLUGIN_DIR PLUGIN   (libqico.so: icons
#   are the one format the program reads through a Qt plugin)
set -u
mode=$1
program=$2
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
xvfb=

fail() { echo "FAILED: $*"; exit 1; }

case $mode in
no-display)
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>"$work/stderr" || status=$?
    cat "$work/stderr"
    [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
    [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "expected one line on standard error"
    grep -q "no display available" "$work/stderr" || fail "does not say that no display is available"
    grep -q "DISPLAY and WAYLAND_DISPLAY" "$work/stderr" || fail "does not name the unset variables"
    ;;
no-decoder)
    # A Qt installation whose plugin folder lacks one image decoder: qt.conf beside
    # a copy of the program points Qt at such a folder.
    plugin_dir=$3
    plugin=$4
    mkdir -p "$work/bin" "$work/plugins/imageformats"
    cp "$program" "$work/bin/"
    for entry in "$plugin_dir"/*; do
        [ "$(basename "$entry")" = imageformats ] || ln -s "$entry" "$work/plugins/"
    done
    for entry in "$plugin_dir"/imageformats/*; do
        [ "$(basename "$entry")" = "$plugin" ] || ln -s "$entry" "$work/plugins/imageformats/"
    done
    printf '[Paths]\nPlugins = %s\n' "$work/plugins" >"$work/bin/qt.conf"

    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$work/display")"
    unset QT_QPA_PLATFORM

    "$work/bin/$(basename "$program")" 2>"$work/stderr" &
    pid=$!
    caption='^Sondrik database v\.1\.0\.0\.8 by www\.varnholt\.example$'
    box=$(timeout 30 xdotool search --sync --onlyvisible --name "$caption" | head -n 1)
    [ -n "$box" ] || { kill $pid; cat "$work/stderr"; fail "no message box appeared"; }
    # Only the message box: the window itself is never shown.
    windows=$(xdotool search --onlyvisible --name "$caption" | wc -l)
    geometry=$(xdotool getwindowgeometry "$box" | sed -n 's/ *Geometry: //p')
    xdotool windowfocus --sync "$box" key Return
    if ! timeout 10 tail --pid=$pid -f /dev/null; then
        kill $pid
        fail "the program did not end once its message was read"
    fi
    status=0
    wait $pid || status=$?
    cat "$work/stderr"
    [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
    [ "$windows" -eq 1 ] || fail "$windows windows shown, expected the message box alone"
    [ "$geometry" != "707x482" ] || fail "the window was shown instead of a message"
    grep -Eq "^window icon \(icon\.ico\): no decoder for ICO$" "$work/stderr" ||
        fail "the window icon is not named with its file and reason"
    # Only the picture in that format: every other one decoded.
    [ "$(grep -c ': no decoder for ' "$work/stderr")" -eq 1 ] || fail "expected the icon alone named"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo "ok - $mode"
