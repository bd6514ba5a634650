#!/bin/sh
# scripts/install-deps.sh [--tests] [--list]
# Installs the Debian packages that are missing: without options those that
# building and running the programs need (scripts/run.sh, scripts/demo.sh);
# with --tests also the test tool chain (scripts/test.sh and the scripts it
# runs). --list prints the chosen set's packages, one a line, and installs
# nothing. Runs apt-get only when something is missing. Needs root (or sudo).
set -eu

TESTS=""
LIST=""
for arg in "$@"; do
  case "$arg" in
    --tests) TESTS=1 ;;
    --list) LIST=1 ;;
    *) echo "install-deps.sh: unknown option $arg (--tests, --list)" >&2; exit 2 ;;
  esac
done

# Building: the compiler, CMake and Ninja, Qt 6 (with its xcb platform
# plug-in), ICU for the Russian collation, and iso-codes, from which the
# country table is generated.
RUN_PACKAGES="build-essential cmake ninja-build qt6-base-dev libgl-dev
  libxkbcommon-dev libicu-dev iso-codes"
# Running: the icon theme and the font the windows are drawn with, and Qt's
# own Russian texts (standard buttons, the print dialog).
RUN_PACKAGES="$RUN_PACKAGES tango-icon-theme fonts-liberation qt6-translations-l10n"

# The test and benchmark libraries.
TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev"
# xmllint, which validates the XML files the tests write against their schema.
TEST_PACKAGES="$TEST_PACKAGES libxml2-utils"
# The Russian locale (localedef below), for the tests that check that nothing
# in the table files depends on it.
TEST_PACKAGES="$TEST_PACKAGES locales"
# The window tests on a virtual display, the end-to-end tests through the
# accessibility bus, the clipboard and the keyboard, and the screenshots.
TEST_PACKAGES="$TEST_PACKAGES xvfb xauth python3-pyatspi at-spi2-core dbus dbus-x11 xdotool
  xclip imagemagick"
# poppler's pdftotext, pdffonts and pdftoppm read the printed register's PDF
# back in the tests.
TEST_PACKAGES="$TEST_PACKAGES poppler-utils"
# The sanitizer and fuzzing run (scripts/sanitize.sh): clang and its runtime
# libraries.
TEST_PACKAGES="$TEST_PACKAGES clang libclang-rt-14-dev"
# The Windows cross build, its test run under wine and its setup program
# (scripts/windows-app.sh).
TEST_PACKAGES="$TEST_PACKAGES g++-mingw-w64-x86-64-posix wine64 nsis"

PACKAGES="$RUN_PACKAGES${TESTS:+ $TEST_PACKAGES}"
if [ -n "$LIST" ]; then
  for p in $PACKAGES; do echo "$p"; done
  exit 0
fi

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  $SUDO apt-get update
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi

# The users' Russian locale, so that tests can check that nothing in the
# table files depends on it (its decimal separator is ",").
if [ -n "$TESTS" ] && ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  $SUDO localedef -i ru_RU -c -f UTF-8 ru_RU.UTF-8
fi
