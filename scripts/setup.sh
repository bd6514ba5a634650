#!/bin/sh
# The common set-up of run.sh and test.sh: packages, build in build/, and the
# ready program folder in dist/talcards/ (programs replaced, stripped of
# their symbols; table files that are already there kept). Extra arguments
# go to CMake's configure step (e.g. -DTALCARDS_UPDATE_HOST=...).
# TALCARDS_TARGET=programs builds only what the program folder needs (the
# run command): only the packages for building and running are installed,
# and a build/ configured here first has no tests or benchmarks (one
# configured by the test command keeps them). Unset, the test tool chain is
# installed as well and everything is built (the test command).
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
if [ "${TALCARDS_TARGET:-}" = programs ]; then
  "$ROOT/scripts/install-deps.sh"
  if [ ! -f "$ROOT/build/CMakeCache.txt" ]; then
    set -- -DTALCARDS_BUILD_TESTS=OFF -DTALCARDS_BUILD_BENCH=OFF "$@"
  fi
else
  "$ROOT/scripts/install-deps.sh" --tests
fi
cmake -S "$ROOT" -B "$ROOT/build" -G Ninja "$@"
cmake --build "$ROOT/build" -j"$(nproc)" ${TALCARDS_TARGET:+--target "$TALCARDS_TARGET"}
cmake --install "$ROOT/build" --prefix "$ROOT/dist/talcards" --strip
