#!/bin/sh
# Installs what is missing, builds, lays out dist/talcards/, runs the whole
# test suite and then every benchmark once in a quick mode, then the
# sanitizer and fuzzing run (scripts/sanitize.sh) and the Windows stage:
# the whole program cross-built, tested under wine and packaged
# (scripts/windows-app.sh, which on a small machine without the cached Qt for
# Windows runs only the engine's part, scripts/windows.sh). Exits non-zero on
# any failure.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
"$ROOT/scripts/setup.sh" -DTALCARDS_BUILD_TESTS=ON -DTALCARDS_BUILD_BENCH=ON "$@"
# Every test works in its own temporary folder, so they run side by side.
ctest --test-dir "$ROOT/build" --output-on-failure -j"$(nproc)"

if [ -d "$ROOT/build/bench" ]; then
  for bench in "$ROOT"/build/bench/*; do
    [ -f "$bench" ] && [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$bench" --benchmark_min_time=0.01
  done
fi

"$ROOT/scripts/sanitize.sh" "$@"
"$ROOT/scripts/windows-app.sh" --if-fits
