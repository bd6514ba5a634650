#!/bin/sh
# Installs the Debian packages the build, the tests and the screenshots need.
# Runs apt-get only when something is missing. Needs root (or sudo).
set -eu

PACKAGES="build-essential cmake ninja-build qt6-base-dev libgl-dev
  libxkbcommon-dev libgtest-dev libgmock-dev libbenchmark-dev libicu-dev
  iso-codes xvfb xauth"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
echo "Installing:$missing"
$SUDO apt-get update
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
