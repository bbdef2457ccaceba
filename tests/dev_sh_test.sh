#!/bin/bash
# What dev.sh asks apt-get to install on a machine that has nothing: `run` only
# what building and opening the Qt program needs, `test` everything. dev.sh runs
# from a copy, with every command it calls replaced by one that records it.
#   dev_sh_test.sh SOURCE_DIR
set -u
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/tree"
cp "$source_dir/dev.sh" "$work/tree/"
for command in cmake ctest; do
    printf '#!/bin/sh\nexit 0\n' >"$work/bin/$command"
done
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"      # nothing is installed
printf '#!/bin/sh\necho "$*" >>"%s/apt"\n' "$work" >"$work/bin/apt-get"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work"/bin/*

failed=0
installed() {
    rm -f "$work/apt"
    PATH="$work/bin:$PATH" "$work/tree/dev.sh" "$1" >/dev/null 2>&1
    grep '^install' "$work/apt" 2>/dev/null | tr ' ' '\n'
}
expect() {
    if echo "$2" | grep -qx -- "$3"; then found=yes; else found=no; fi
    if [ "$found" = "$1" ]; then
        echo "ok - $4 $3"
    else
        echo "FAILED - $4 $3"
        failed=1
    fi
}

run=$(installed run)
# The Qt program decodes JPEG and GIF with libjpeg-turbo and giflib itself.
for package in cmake g++ qt6-base-dev libjpeg62-turbo-dev libgif-dev; do
    expect yes "$run" "$package" "run installs"
done
for package in wine64 g++-mingw-w64-i686 g++-mingw-w64-x86-64 imagemagick xvfb xdotool libgtest-dev \
    libbenchmark-dev python3-pefile libxdamage-dev libxtst-dev; do
    expect no "$run" "$package" "run leaves out"
done

test=$(installed test)
# The benchmarks watch an X server: DAMAGE to see each frame, XTEST to click.
for package in qt6-base-dev wine64 g++-mingw-w64-i686 g++-mingw-w64-x86-64 imagemagick xvfb xdotool libgtest-dev \
    libbenchmark-dev python3-pefile libjpeg62-turbo-dev libgif-dev libx11-dev libxdamage-dev libxtst-dev; do
    expect yes "$test" "$package" "test installs"
done
exit $failed
