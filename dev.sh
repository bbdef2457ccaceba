#!/bin/sh
# Builds the viewer on Debian 12, installing whatever is missing.
#   ./dev.sh run    build and open the viewer
#   ./dev.sh test   build every program file and run every test
#   ./dev.sh bench  build and run the benchmarks
set -eu
cd "$(dirname "$0")"

# What building and running the Qt program needs; the tests need much more
# (the Windows cross compilers, Wine, a virtual display), which `run` leaves out.
run_packages="cmake g++ make qt6-base-dev libgl-dev libjpeg62-turbo-dev libgif-dev"
test_packages="$run_packages pkg-config libgtest-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth xdotool imagemagick libx11-dev libxdamage-dev libxtst-dev
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine64 fonts-wine python3-pefile"

install_missing() {
    missing=""
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
            missing="$missing $package"
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
}

jobs=$(nproc)

build() {
    cmake --preset "$1"
    cmake --build --preset "$1" --parallel "$jobs"
}

check() {
    build "$1"
    ctest --preset "$1" --parallel "$jobs"
}

case "${1:-}" in
run)
    install_missing $run_packages
    build app
    exec build/app/viewer/qt/sondrik
    ;;
test)
    install_missing $test_packages
    check linux
    check linux-asan
    check win32
    check win64
    ;;
bench)
    install_missing $test_packages
    build linux
    bench/run.sh build/linux
    ;;
*)
    echo "usage: $0 run|test|bench" >&2
    exit 2
    ;;
esac
