#!/bin/sh
# scripts/demo.sh [DIR] [CMake options…]: the set-up of run.sh, then a demo
# program folder in DIR (default /tmp/talcards-demo) written by
# talcards-cli make-demo unless DIR already holds tables, and the
# application started on it.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
DIR=${1:-/tmp/talcards-demo}
[ $# -gt 0 ] && shift
TALCARDS_TARGET=programs "$ROOT/scripts/setup.sh" "$@"
if ! ls "$DIR"/*.dbf >/dev/null 2>&1; then
  "$ROOT/dist/talcards/talcards-cli" make-demo "$DIR"
fi
exec "$ROOT/dist/talcards/talcards" --dir "$DIR"
