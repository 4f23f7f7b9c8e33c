#!/usr/bin/env bash
# Cross-builds the Windows console program (trawl.exe) with mingw-w64 and runs
# its tests under Wine: the unit tests, the end-to-end tables and the console
# cases. Installs the cross compiler and Wine when they are missing.
#
#   tools/windows_ci.sh [BUILD_DIRECTORY]     (default build-windows)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows}

packages=(cmake ninja-build python3 tmux dash googletest g++-mingw-w64-x86-64 wine wine64)
missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if ((${#missing[@]})); then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# A Wine prefix of its own in the build folder, quiet, without a display and
# without offers to install components or a debugger that writes onto
# standard output. Its server is started with its standard streams away from
# the tests' (else it holds their pipes open) and ended at the end.
mkdir -p "$build"
export WINEPREFIX="$PWD/$build/wineprefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
unset DISPLAY
mkdir -p "$WINEPREFIX"
# (A server already running for the prefix is used as it is.)
wineserver -p </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k </dev/null >/dev/null 2>&1 || true' EXIT
LANG=C.UTF-8 wineboot --init </dev/null >/dev/null 2>&1

jobs=$(($(nproc) < 8 ? $(nproc) : 8))
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j "$jobs"
# A test that fails under Wine is run once more before it counts as failed:
# now and then one run of a case under load ends with no output at all, and
# the same case passes when run again (the cause is not yet known; both runs
# are reported).
ctest --test-dir "$build" --output-on-failure -j "$jobs" --repeat until-pass:2
