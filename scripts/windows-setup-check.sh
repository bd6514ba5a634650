#!/bin/sh
# scripts/windows-setup-check.sh SETUP WORK: the setup program SETUP under
# wine, in a fresh wine prefix in the work folder WORK (made afresh): a silent
# install into C:\Зарплата ТАЛ\, the installed talcards-cli.exe --version, the
# entry in "Programs and Features", data written there, a second silent
# install over it that keeps every table file and talcards.ini byte for
# byte, and a silent uninstall that removes the programs and keeps the data.
set -eu

SETUP=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
WORK=$2
ROOT=$(cd "$(dirname "$0")/.." && pwd)
VERSION=$(sed -n 's/^project(talcards VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")

fail() {
  echo "windows-setup-check.sh: $1" >&2
  exit 1
}

rm -rf "$WORK"
mkdir -p "$WORK"
wineserver -k 2>/dev/null || true
wineserver -w
export WINEPREFIX="$WORK/wine"
mkdir -p "$WINEPREFIX"
trap 'wineserver -k 2>/dev/null || true' EXIT
unset DISPLAY  # the silent setup shows no window
wineserver -p
wine64 wineboot --init 2>/dev/null

TARGET='C:\Зарплата ТАЛ'
FOLDER="$WINEPREFIX/drive_c/Зарплата ТАЛ"
install() { wine64 "$SETUP" /S "/D=$TARGET" || fail "the silent install failed"; }
# Every table file and the settings file with their SHA-256.
data_sums() { (cd "$FOLDER" && sha256sum ./*.dbf talcards.ini); }

install
[ -f "$FOLDER/talcards.exe" ] && [ -f "$FOLDER/uninstall.exe" ] || fail "the install left no programs in $TARGET"
reported=$(wine64 "$TARGET\\talcards-cli.exe" --version | tr -d '\r')
case "$reported" in
  *"$VERSION"*) echo "installed talcards-cli.exe --version: $reported" ;;
  *) fail "the installed talcards-cli.exe reports \"$reported\", not version $VERSION" ;;
esac
# The entry exported as text (UTF-16, every letter as it is).
wine64 reg export 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\talcards' 'C:\entry.reg'
entry=$(iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/entry.reg" | tr -d '\r')
for value in "\"DisplayVersion\"=\"$VERSION\"" "\"Publisher\"=\"ПАО «Банк «Тальмира»\"" \
  "\"DisplayName\"=\"Зарплатный проект ТАЛ\"" '"DisplayIcon"="C:\\Зарплата ТАЛ\\talcards.exe"'; do
  printf '%s\n' "$entry" | grep -qF "$value" || fail "Programs and Features lacks \"$value\""
done
ls "$WINEPREFIX/drive_c/users/"*"/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Зарплатный проект ТАЛ/Зарплатный проект ТАЛ.lnk" \
  >/dev/null 2>&1 || fail "no Start-menu entry"

# Data: a bank answer imported (an organization and an employee), its card
# register exported (which writes the settings file).
python3 - "$FOLDER/FROM_BANK/answer.txt" <<'EOF'
import sys
fields = [""] * 30
fields[0], fields[1], fields[2], fields[5], fields[8] = "MIR", "ПЕТРОВА", "АННА", "05/03/1980", "643"
text = "CUS0001TL\r\nНомер реестра;0012\r\nНазвание предприятия;ООО «Ромашка»\r\n-----\r\n" + "^".join(fields) + "^\r\n"
open(sys.argv[1], "wb").write(text.encode("cp1251"))
EOF
wine64 "$TARGET\\talcards-cli.exe" import "$TARGET\\FROM_BANK\\answer.txt" >/dev/null || fail "the import into the installed folder failed"
wine64 "$TARGET\\talcards-cli.exe" export-cards --org 0012 >/dev/null || fail "the export from the installed folder failed"
data_sums >"$WORK/before.sha256"
install
data_sums >"$WORK/after.sha256"
cmp "$WORK/before.sha256" "$WORK/after.sha256" || fail "installing again changed the data: $(diff "$WORK/before.sha256" "$WORK/after.sha256")"
echo "installed again: every table file and talcards.ini kept their bytes"

# The uninstaller goes on as a copy of itself; the call returns at once, and
# the end of wine's last process (with a server that does not linger) marks
# the end of the uninstall.
wineserver -k
wineserver -w
wine64 "$TARGET\\uninstall.exe" /S || fail "the silent uninstall failed"
wineserver -w
for program in talcards.exe talcards-cli.exe dbftool.exe Qt6Core.dll platforms help; do
  [ ! -e "$FOLDER/$program" ] || fail "the uninstall left $program"
done
data_sums >"$WORK/kept.sha256"
cmp "$WORK/before.sha256" "$WORK/kept.sha256" || fail "the silent uninstall did not keep the data"
wine64 reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\talcards' >/dev/null 2>&1 &&
  fail "the uninstall left its entry in Programs and Features"
echo "uninstalled: the programs removed, the data kept"
