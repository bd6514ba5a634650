#!/bin/sh
# The common set-up of run.sh and test.sh: packages, build in build/, and the
# ready program folder in dist/talcards/ (programs replaced, stripped of
# their symbols; table files that are already there kept). Extra arguments
# go to CMake's configure step (e.g. -DTALCARDS_UPDATE_HOST=...).
# TALCARDS_TARGET=programs builds only what the program folder needs (the
# run command); unset, everything is built (the test command).
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
"$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$ROOT/build" -G Ninja "$@"
cmake --build "$ROOT/build" -j"$(nproc)" ${TALCARDS_TARGET:+--target "$TALCARDS_TARGET"}
cmake --install "$ROOT/build" --prefix "$ROOT/dist/talcards" --strip
