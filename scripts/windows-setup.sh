#!/bin/sh
# scripts/windows-setup.sh [DIST]: the Windows setup program
# dist/talcards-setup-<version>.exe from the Windows program folder DIST
# (default build-win/dist, which scripts/windows-app.sh lays out), with
# Debian's NSIS (setup/talcards.nsi). The version is the project's.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
DIST=$(cd "${1:-$ROOT/build-win/dist}" && pwd)
if ! command -v makensis >/dev/null 2>&1; then
  echo "windows-setup.sh: makensis is missing (scripts/install-deps.sh --tests installs nsis)" >&2
  exit 1
fi
[ -f "$DIST/talcards.exe" ] || {
  echo "windows-setup.sh: $DIST holds no Windows program folder (scripts/windows-app.sh makes it)" >&2
  exit 1
}
VERSION=$(sed -n 's/^project(talcards VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
mkdir -p "$ROOT/dist"
OUT="$ROOT/dist/talcards-setup-$VERSION.exe"
makensis -V2 -INPUTCHARSET UTF8 -DDIST="$DIST" -DVERSION="$VERSION" -DOUTFILE="$OUT" \
  -DICON="$ROOT/app/talcards.ico" "$ROOT/setup/talcards.nsi"
echo "$OUT"
