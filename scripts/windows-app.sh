#!/bin/sh
# scripts/windows-app.sh [--if-fits] [CMake options…]: the whole program for
# 64-bit Windows, tested under wine.
#
#  1. Qt for Windows from the cache (scripts/windows-qt.sh builds it when
#     absent: about 40 CPU-minutes);
#  2. the whole tree cross-built in build-win/ against it, and the Windows
#     program folder laid out in build-win/dist/ (cmake/WindowsDeploy.cmake);
#  3. the cross-built tests under wine, and dbftool.exe on a small table;
#  4. talcards.exe on a demo folder made by talcards-cli.exe make-demo, on a
#     private X display (TALCARDS_WINE_DISPLAY, default :31): its main window
#     shows, the card-opening register is written through its menus, and the
#     file must equal, byte for byte, the one the Linux build's talcards-cli
#     writes for a copy of the same folder (build/, which the Linux stages of
#     the test command make); screenshots of the main window and the
#     employee editor go to build-win/screens/;
#  5. the program folder copied to C:\Зарплата ТАЛ\ in the wine prefix:
#     start-up, import and export there;
#  6. the setup program (scripts/windows-setup.sh) installed silently into a
#     fresh wine prefix, installed again over a folder with data (every table
#     file keeps its bytes) and uninstalled.
#
# --if-fits (the test command): when the Qt cache is absent and building it
# would not fit the test command's time (fewer than 4 cores), the stage says
# so in one line and exits 0. Wine gets a prefix of its own and one wineserver
# per prefix for the whole run. Exits non-zero on any failure.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build-win"
JOBS=$(nproc)
IF_FITS=no
if [ "${1:-}" = "--if-fits" ]; then
  IF_FITS=yes
  shift
fi

PATH="$PATH:/usr/lib/wine"  # Debian's wine64 keeps wineserver there
for tool in x86_64-w64-mingw32-g++-posix wine64 wineserver makensis Xvfb xdotool import; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "windows-app.sh: $tool is missing (scripts/install-deps.sh --tests installs it)" >&2
    exit 1
  fi
done

if ! QT=$("$ROOT/scripts/windows-qt.sh" --cached); then
  if [ "$IF_FITS" = yes ] && [ "$JOBS" -lt 4 ]; then
    echo "== Windows application: skipped, Qt for Windows is not in $QT and building it (about 40 CPU-minutes) does not fit the test command's time on $JOBS cores; run scripts/windows-app.sh by hand"
    exec "$ROOT/scripts/windows.sh"  # the engine's part alone
  fi
  echo "== Windows: Qt for Windows (into $QT)"
  QT=$("$ROOT/scripts/windows-qt.sh" | tail -n 1)
fi

# Wine: a prefix of the build's own; one server for every program of a prefix.
# The users' Windows is Russian: wine takes its locale from LC_ALL, and the
# prefix's own regional settings (made in the locale of its first run) go.
export LC_ALL=ru_RU.UTF-8
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no .NET or browser set-up in a prefix
wine_prefix() {  # wine_prefix DIR: makes DIR the prefix and starts its server
  export WINEPREFIX="$1"
  mkdir -p "$WINEPREFIX"
  wineserver -p
  wine64 wineboot --init
  wine64 reg delete 'HKCU\Control Panel\International' /f >/dev/null 2>&1 || true
}
XVFB_PID=""
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT
wine_prefix "$BUILD/wine"

# The DLLs of Qt and of the compiler for the programs run from the build
# folder (tests, the generator), as Windows paths on wine's drive Z:.
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
RUNTIME=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
PTHREAD=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
WINEPATH="$(winpath "$QT/bin");$(winpath "$RUNTIME");$(winpath "$(cd "$PTHREAD" && pwd)")"
export WINEPATH

echo "== Windows: the whole tree"
cmake -S "$ROOT" -B "$BUILD" -G Ninja --toolchain "$ROOT/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DTALCARDS_BUILD_TESTS=ON -DCMAKE_PREFIX_PATH="$QT" -DQT_HOST_PATH=/usr "$@"
cmake --build "$BUILD" -j"$JOBS"
DIST="$BUILD/dist"
cmake --install "$BUILD" --prefix "$DIST" --strip >/dev/null
if [ -d "$ROOT/build/tables" ]; then
  # The Windows generator writes what the Linux one does, but for the
  # header's change stamp (bytes 16-19, the time of day of the writing).
  for table in "$ROOT"/build/tables/*.dbf; do
    cmp -n 16 "$table" "$BUILD/tables/$(basename "$table")"
    cmp -i 20 "$table" "$BUILD/tables/$(basename "$table")"
  done
  echo "table files: the Windows generator's equal the Linux generator's"
fi

echo "== Windows: tests under wine"
# A test program whose start wine fails while many start at once (it ends at
# once, having run nothing) gets one more run; a test that fails twice fails
# the stage.
ctest --test-dir "$BUILD" --output-on-failure --no-tests=error -j"$JOBS" --repeat until-pass:2

echo "== Windows: dbftool.exe under wine"
"$ROOT/scripts/windows-dbftool-check.sh" "$DIST/dbftool.exe" "$BUILD/smoke"

# The program folder and the setup run on what they ship, not on the build's
# DLL folders.
unset WINEPATH
echo "== Windows: talcards.exe under wine"
"$ROOT/scripts/windows-app-check.sh" "$DIST" "$BUILD/app-check"

echo "== Windows: the setup program"
SETUP=$("$ROOT/scripts/windows-setup.sh" "$DIST" | tail -n 1)
"$ROOT/scripts/windows-setup-check.sh" "$SETUP" "$BUILD/setup-check"
