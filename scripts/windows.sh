#!/bin/sh
# The engine-only Windows stage: the engine, dbftool and the engine's tests
# cross-built with mingw-w64 in build-win-engine/
# (cmake/mingw-w64-x86_64.cmake, without a Qt for Windows), the tests run
# under wine, and dbftool.exe run under wine on a small table. The test
# command runs it only when the whole program's stage (scripts/windows-app.sh)
# has to be skipped; it also runs alone. Wine gets a prefix of its own in
# build-win-engine/wine and one wineserver for the whole run, ended on exit.
# Extra arguments go to the configure step. Exits non-zero on any failure,
# also when the cross compiler or wine is missing (scripts/install-deps.sh
# --tests installs both).
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build-win-engine"
JOBS=$(nproc)

# Debian's wine64 package keeps its programs in /usr/lib/wine.
PATH="$PATH:/usr/lib/wine"
for tool in x86_64-w64-mingw32-g++-posix wine64 wineserver; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "windows.sh: $tool is missing (scripts/install-deps.sh --tests installs it)" >&2
    exit 1
  fi
done

export WINEPREFIX="$BUILD/wine"
mkdir -p "$WINEPREFIX"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no .NET or browser set-up in the prefix
wineserver -p  # one server for every test program; ended by the trap below
trap 'wineserver -k 2>/dev/null || true' EXIT
wine64 wineboot --init  # makes the prefix on the first run

# Release: no debug information, which the static cross links would carry.
cmake -S "$ROOT" -B "$BUILD" -G Ninja --toolchain "$ROOT/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DTALCARDS_BUILD_TESTS=ON "$@"
cmake --build "$BUILD" -j"$JOBS"
echo "== Windows: engine tests under wine"
ctest --test-dir "$BUILD" --output-on-failure --no-tests=error -j"$JOBS"

echo "== Windows: dbftool.exe under wine"
"$ROOT/scripts/windows-dbftool-check.sh" "$BUILD/tools/dbftool/dbftool.exe" "$BUILD/smoke"
