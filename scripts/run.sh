#!/bin/sh
# Installs what is missing, builds, lays out dist/talcards/ and starts the
# application from it.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
"$ROOT/scripts/setup.sh" "$@"
exec "$ROOT/dist/talcards/talcards"
