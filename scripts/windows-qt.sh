#!/bin/sh
# Builds Qt for 64-bit Windows with mingw-w64 (the POSIX thread model) from
# Debian's own qt6-base source package of the host Qt's exact version, and
# installs it into a cache folder outside the work tree:
#
#   $TALCARDS_CACHE/qt-<version>-mingw-<script version>   (TALCARDS_CACHE: /var/cache/talcards)
#
# A folder that is already there is reused as it is. Prints the folder on its
# last line. With --cached it only prints the folder, and exits 1 when it is
# absent. Qt is shared (DLLs): the many test programs share one copy instead
# of each linking its own. Only the modules the program uses are built: Core
# (with its XML stream reader and writer), Gui, Widgets, PrintSupport, Network
# (TLS through the system's Schannel) and Test. The cross build takes moc, rcc
# and uic from the host Qt (qt6-base-dev), which is why the versions must match.
#
# Needs root (or sudo) only to add a deb-src entry when the sources list has
# none. TALCARDS_QT_JOBS sets the build's parallel jobs (default: every core).
set -eu

# Raise it whenever a change here changes what is built, so that a cache of an
# older recipe is not taken for this one.
SCRIPT_VERSION=1

HOST_VERSION=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null) || {
  echo "windows-qt.sh: qt6-base-dev is missing (scripts/install-deps.sh --tests installs it)" >&2
  exit 1
}
QT_VERSION=${HOST_VERSION%%+*}
CACHE=${TALCARDS_CACHE:-/var/cache/talcards}
PREFIX="$CACHE/qt-$QT_VERSION-mingw-$SCRIPT_VERSION"
JOBS=${TALCARDS_QT_JOBS:-$(nproc)}

if [ -f "$PREFIX/lib/cmake/Qt6/Qt6Config.cmake" ]; then
  echo "$PREFIX"
  exit 0
elif [ "${1:-}" = "--cached" ]; then
  echo "$PREFIX"
  exit 1
fi

for tool in x86_64-w64-mingw32-g++-posix dpkg-source cmake ninja; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "windows-qt.sh: $tool is missing (scripts/install-deps.sh --tests installs it)" >&2
    exit 1
  fi
done
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi

# The work folder (about 1.5 GB) lies beside the cache and goes when done; a
# half-built Qt never stands under the cache's name: it is installed under a
# temporary one and renamed at the end.
WORK="$CACHE/work-qt-$QT_VERSION-mingw-$SCRIPT_VERSION"
$SUDO mkdir -p "$CACHE"
$SUDO chown "$(id -u):$(id -g)" "$CACHE"
rm -rf "$WORK" "$PREFIX.partial"
mkdir -p "$WORK"

# Debian's sources: a deb-src line beside each deb line of Debian's own list
# when no deb-src entry exists yet.
if ! grep -rqs '^deb-src\|^Types:.*deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $SUDO tee /etc/apt/sources.list.d/talcards-deb-src.sources >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      $SUDO tee /etc/apt/sources.list.d/talcards-deb-src.list >/dev/null
  fi
  $SUDO apt-get update
fi
cd "$WORK"
# apt checks the source description against the archive's signed lists and
# dpkg-source the tarballs against the description.
apt-get source --download-only "qt6-base=$HOST_VERSION"
dpkg-source --skip-patches -x qt6-base_*.dsc src >/dev/null
cd src
# Debian's patches, except the one that only switches on Android deployment.
grep -v '^[[:space:]]*#' debian/patches/series | while read -r patch _; do
  [ -n "$patch" ] && [ "$patch" != cross.patch ] || continue
  patch -p1 -s <"debian/patches/$patch"
done

cat >"$WORK/toolchain.cmake" <<'EOF'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_AR x86_64-w64-mingw32-ar CACHE FILEPATH "")
set(CMAKE_RANLIB x86_64-w64-mingw32-ranlib CACHE FILEPATH "")
EOF

# The dfsg tarball leaves out the tablet library (tabletevent off); no OpenGL,
# D-Bus, Vulkan, SQL, Concurrent or the QtXml module (xml off: Core's XML
# stream reader and writer stay); the third-party libraries from Qt's own
# copies; no ICU (Qt's text handling on Windows uses the system's).
mkdir "$WORK/build"
cd "$WORK/build"
"$WORK/src/configure" -prefix "$PREFIX.partial" -release -shared \
  -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32- -qt-host-path /usr \
  -nomake examples -nomake tests -no-opengl -no-dbus -no-vulkan -schannel -no-openssl \
  -no-feature-sql -no-feature-concurrent -no-feature-xml -no-feature-tabletevent \
  -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -no-icu \
  -- -DCMAKE_TOOLCHAIN_FILE="$WORK/toolchain.cmake" \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
cmake --build . --parallel "$JOBS"
cmake --install . >/dev/null
find "$PREFIX.partial" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

# The recipe stays beside what it made.
cp "$WORK/build/config.summary" "$PREFIX.partial/config.summary"
mv "$PREFIX.partial" "$PREFIX"
cd "$CACHE"
rm -rf "$WORK"
echo "$PREFIX"
