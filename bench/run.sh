#!/bin/sh
# Runs every benchmark against a built tree (default build/linux) and prints every
# figure of one run, with the machine it ran on.
set -eu
build=${1:-build/linux}
runs=${STARTUP_RUNS:-15}
# As a desktop session provides it; Qt warns at every start without it.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    export XDG_RUNTIME_DIR
fi
echo "== machine"
date -u '+%Y-%m-%d %H:%M UTC'
echo "$(nproc) cores: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), Linux $(uname -r)"
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
for cores in all 0,1; do
    echo "== start-up on an X server, $cores cores"
    if [ "$cores" = all ]; then
        "$build/bench/display_bench" "$build/viewer/qt/sondrik" "$build/bench/text_window" "$runs"
    else
        "$build/bench/display_bench" "$build/viewer/qt/sondrik" "$build/bench/text_window" "$runs" --cores "$cores"
    fi
done
export QT_QPA_PLATFORM=offscreen
echo "== start-up offscreen, all cores"
"$build/bench/startup_bench" "$runs"
echo "== start-up offscreen, 2 cores"
taskset -c 0,1 "$build/bench/startup_bench" "$runs"
echo "== click"
"$build/bench/click_bench" --benchmark_min_time=0.3
echo "== soak"
"$build/bench/soak_bench" "${SOAK_EVENTS:-1000000}"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
