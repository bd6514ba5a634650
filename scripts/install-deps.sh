#!/bin/sh
# Installs the Debian packages the build, the tests and the screenshots need
# (clang and its runtime libraries for the fuzz targets).
# Runs apt-get only when something is missing. Needs root (or sudo).
set -eu

PACKAGES="build-essential cmake ninja-build qt6-base-dev libgl-dev
  libxkbcommon-dev libgtest-dev libgmock-dev libbenchmark-dev libicu-dev
  iso-codes locales xvfb xauth tango-icon-theme fonts-liberation
  qt6-translations-l10n python3-pyatspi at-spi2-core dbus dbus-x11 xdotool xclip imagemagick
  clang libclang-rt-14-dev"

# The Windows cross build, its test run under wine and its setup program
# (scripts/windows-app.sh).
PACKAGES="$PACKAGES g++-mingw-w64-x86-64-posix wine64 nsis"

# poppler's pdftotext, pdffonts and pdftoppm read the printed register's PDF
# back in the tests.
PACKAGES="$PACKAGES poppler-utils"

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
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  $SUDO localedef -i ru_RU -c -f UTF-8 ru_RU.UTF-8
fi
