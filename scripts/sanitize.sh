#!/bin/sh
# The instrumented half of the test command (scripts/test.sh runs it after
# the ordinary tests; it can also be run alone):
# 1. the test-support, dataset framework, engine, exchange and command-line
#    tests and the fuzz targets' seed
#    corpora once more, built with AddressSanitizer and
#    UndefinedBehaviorSanitizer in build-asan/ (only the targets they need);
# 2. every fuzz target for TALCARDS_FUZZ_SECONDS (20 by default) from its
#    seed corpus, built with clang and libFuzzer in build-fuzz/.
# Extra arguments go to the configure step of build-asan/. Exits non-zero on
# any failure or finding.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
JOBS=$(nproc)
# A finding ends the program with a report; leaks are findings too.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

# Unoptimised (Debug): building is most of this run's time, the tests take
# seconds either way.
cmake -S "$ROOT" -B "$ROOT/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALCARDS_SANITIZE=ON \
  -DTALCARDS_BUILD_TESTS=ON -DTALCARDS_BUILD_BENCH=OFF "$@"
cmake --build "$ROOT/build-asan" -j"$JOBS" --target sanitizer_suite
for dir in tests/support tests/framework/data tests/engine tests/exchange tests/tools fuzz; do
  echo "== sanitizers: $dir"
  ctest --test-dir "$ROOT/build-asan/$dir" --output-on-failure --no-tests=error -j"$JOBS"
done

cmake -S "$ROOT" -B "$ROOT/build-fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTALCARDS_FUZZ=ON \
  -DTALCARDS_BUILD_TESTS=OFF -DTALCARDS_BUILD_BENCH=OFF -DTALCARDS_FUZZ_SECONDS="${TALCARDS_FUZZ_SECONDS:-20}"
cmake --build "$ROOT/build-fuzz" -j"$JOBS" --target fuzz_targets
echo "== fuzzing"
ctest --test-dir "$ROOT/build-fuzz/fuzz" --output-on-failure --no-tests=error -j"$JOBS"
