#!/bin/sh
# The Windows half of the test command (scripts/test.sh runs it after the
# ordinary tests; it can also be run alone): the engine, dbftool and the
# engine's tests cross-built with mingw-w64 in build-win/
# (cmake/mingw-w64-x86_64.cmake), the tests run under wine, and dbftool.exe
# run under wine on a small table. Wine gets a prefix of its own in
# build-win/wine and one wineserver for the whole run, ended on exit.
# Extra arguments go to the configure step of build-win/. Exits non-zero on
# any failure, also when the cross compiler or wine is missing
# (scripts/install-deps.sh --tests installs both).
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build-win"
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
TABLE="$BUILD/smoke/people.dbf"
mkdir -p "$BUILD/smoke"
# Two records of NAME C(10) and QTY N(4): Иванов 12 (1251 bytes), Petrov
# deleted.
python3 - "$TABLE" <<'EOF'
import struct, sys
fields = [(b"NAME", b"C", 10), (b"QTY", b"N", 4)]
header_length = 32 + 32 * len(fields) + 1
record_length = 1 + sum(w for _, _, w in fields)
records = [b" " + "Иванов".encode("cp1251").ljust(10) + b"  12", b"*" + b"Petrov".ljust(10) + b"   5"]
out = struct.pack("<B3BIHH20x", 0x03, 124, 1, 1, len(records), header_length, record_length)
for name, kind, width in fields:
    out += name.ljust(11, b"\0") + kind + b"\0" * 4 + bytes([width, 0]) + b"\0" * 14
out += b"\r" + b"".join(records) + b"\x1a"
open(sys.argv[1], "wb").write(out)
EOF
DBFTOOL="$BUILD/tools/dbftool/dbftool.exe"
expect() {
  if [ "$1" != "$2" ]; then
    printf 'windows.sh: dbftool %s gave\n%s\ninstead of\n%s\n' "$3" "$1" "$2" >&2
    exit 1
  fi
}
# Byte for byte (as hex, so that a CR shows): lines end in LF, CSV's in CR LF.
hex() { od -An -tx1 | tr -d ' \n'; }
expect "$(wine64 "$DBFTOOL" count "$TABLE" | hex)" "$(printf '1\n' | hex)" "count"
expect "$(wine64 "$DBFTOOL" count "$TABLE" --use-deleted | hex)" "$(printf '2\n' | hex)" "count --use-deleted"
expect "$(wine64 "$DBFTOOL" list "$TABLE" | hex)" \
  "$(printf '{"recno": 1, "deleted": false, "values": {"NAME": "Иванов", "QTY": 12}}\n' | hex)" "list"
expect "$(wine64 "$DBFTOOL" list --csv "$TABLE" | hex)" "$(printf 'NAME,QTY\r\nИванов,12\r\n' | hex)" "list --csv"
echo "dbftool.exe: count and list byte for byte as on Linux"
