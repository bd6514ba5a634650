#!/bin/sh
# scripts/windows-dbftool-check.sh DBFTOOL WORK: dbftool.exe (DBFTOOL) under
# wine on a small table written into the folder WORK: count and list, also as
# CSV, byte for byte as on Linux. Run by scripts/windows.sh and
# scripts/windows-app.sh, which set up wine.
set -eu

DBFTOOL=$1
mkdir -p "$2"
TABLE="$2/people.dbf"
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
expect() {
  if [ "$1" != "$2" ]; then
    printf 'windows-dbftool-check.sh: dbftool %s gave\n%s\ninstead of\n%s\n' "$3" "$1" "$2" >&2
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
