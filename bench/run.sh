#!/bin/sh
# Runs every benchmark against a built tree (default build/linux).
set -eu
build=${1:-build/linux}
export QT_QPA_PLATFORM=offscreen
echo "== start-up and memory"
"$build/bench/startup_bench"
echo "== click"
"$build/bench/click_bench" --benchmark_min_time=0.3
echo "== soak"
"$build/bench/soak_bench" "${SOAK_EVENTS:-1000000}"
