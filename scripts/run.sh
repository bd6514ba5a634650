#!/bin/sh
# Installs what is missing, builds the programs (no tests, no benchmarks),
# lays out dist/talcards/ and starts the application from it.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
TALCARDS_TARGET=programs "$ROOT/scripts/setup.sh" "$@"
exec "$ROOT/dist/talcards/talcards"
