#!/bin/sh
# The common set-up of run.sh and test.sh: packages, build in build/, and the
# ready program folder in dist/talcards/ (programs replaced, table files
# that are already there kept). Extra arguments go to CMake's
# configure step (e.g. -DTALCARDS_UPDATE_HOST=...).
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
"$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$ROOT/build" -G Ninja "$@"
cmake --build "$ROOT/build" -j"$(nproc)"
cmake --install "$ROOT/build" --prefix "$ROOT/dist/talcards"
