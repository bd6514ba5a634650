#!/bin/sh
# scripts/guide-shots.sh [SIZE [FOLDER [--screen]]]: the pictures of the user
# guide's pages, taken again of the program's windows: the build's
# guide_shots started on a fresh demo folder (talcards-cli make-demo) on a
# virtual screen of SIZE (1366x768 by default), one PNG a window in FOLDER
# (help/shots by default). --screen adds a picture of the whole screen for
# each window and a message box, for checking the windows at that size
# (e.g. scripts/guide-shots.sh 1024x768 /tmp/shots --screen). Needs Xvfb
# from the test tool chain (scripts/install-deps.sh --tests).
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
SIZE=${1:-1366x768}
OUT=${2:-$ROOT/help/shots}
[ $# -gt 2 ] && shift 2 || set --
"$ROOT/scripts/install-deps.sh" --tests
cmake -S "$ROOT" -B "$ROOT/build" -G Ninja
cmake --build "$ROOT/build" -j"$(nproc)" --target guide_shots talcards-cli program_tables

WORK=$(mktemp -d)
XVFB=""
cleanup() {
  [ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
"$ROOT/build/tools/talcards-cli/talcards-cli" --dir "$ROOT/build/tables" make-demo "$WORK/demo" >/dev/null

# A display number no one uses.
DISPLAY_NUMBER=90
while [ -e "/tmp/.X11-unix/X$DISPLAY_NUMBER" ] || [ -e "/tmp/.X$DISPLAY_NUMBER-lock" ]; do
  DISPLAY_NUMBER=$((DISPLAY_NUMBER + 1))
done
Xvfb ":$DISPLAY_NUMBER" -screen 0 "${SIZE}x24" -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
while [ ! -e "/tmp/.X11-unix/X$DISPLAY_NUMBER" ]; do sleep 0.1; done

mkdir -p "$OUT"
DISPLAY=":$DISPLAY_NUMBER" "$ROOT/build/tools/guide_shots/guide_shots" --dir "$WORK/demo" --out "$OUT" "$@"
