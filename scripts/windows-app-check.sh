#!/bin/sh
# scripts/windows-app-check.sh DIST WORK: the Windows program folder DIST
# (build-win/dist) under wine, in the work folder WORK (made afresh). Run by
# scripts/windows-app.sh, which sets up wine (WINEPREFIX, one server).
#
#  1. talcards-cli.exe make-demo writes a demo folder; talcards.exe starts on
#     it on a private X display (TALCARDS_WINE_DISPLAY, default :31) with the
#     Windows platform and shows its main window; the employee editor is
#     opened and closed; the card-opening register of all employees is
#     written through the page's "Экспорт" menu. The file in TO_BANK must
#     equal, byte for byte, the one the Linux build's talcards-cli
#     (build/tools/talcards-cli, from the Linux stages) writes for a copy of
#     the demo folder. Screenshots: WORK/screens/ (main.png, editor.png,
#     export.png).
#  2. The program folder copied to C:\Зарплата ТАЛ\: talcards.exe starts there
#     and shows its window, talcards-cli.exe imports a bank answer from its
#     FROM_BANK and writes the card-opening register into its TO_BANK.
#
# The window is driven by the mouse at places of the 1280x1024 screen (wine
# takes no synthetic keys before a window has been clicked) and by the
# keyboard in the menus; a step that does not happen fails the check with the
# screenshot of the moment.
set -eu

DIST=$(cd "$1" && pwd)
WORK=$2
ROOT=$(cd "$(dirname "$0")/.." && pwd)
LINUX_CLI="$ROOT/build/tools/talcards-cli/talcards-cli"
SCREEN=${TALCARDS_WINE_DISPLAY:-:31}
TITLE="Зарплатный проект"

fail() {
  echo "windows-app-check.sh: $1" >&2
  import -display "$SCREEN" -window root "$WORK/screens/failed.png" 2>/dev/null || true
  exit 1
}
[ -x "$LINUX_CLI" ] || fail "the Linux build's talcards-cli is missing ($LINUX_CLI): run the Linux stages first"
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

rm -rf "$WORK"
mkdir -p "$WORK/screens"
Xvfb "$SCREEN" -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB=$!
APP=""
stop() {
  [ -n "$APP" ] && kill "$APP" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  kill "$XVFB" 2>/dev/null || true
}
trap stop EXIT
# The server of the tests knows no display; a window started under it would
# never show.
wineserver -k 2>/dev/null || true
wineserver -w
export DISPLAY="$SCREEN"
wineserver -p

# window_count: the program's visible windows.
window_count() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
# wait_for WHAT TEST…: waits up to 60 s for the command TEST to succeed.
wait_for() {
  what=$1
  shift
  for _ in $(seq 120); do
    if "$@"; then return 0; fi
    sleep 0.5
  done
  fail "$what did not happen"
}
windows_at_least() { [ "$(window_count "$1")" -ge "$2" ]; }
# main_window: the program's window spans the screen, and no other window
# (a message box) shows.
main_window() {
  [ "$(window_count .)" -eq 1 ] || return 1
  id=$(xdotool search --onlyvisible --name "$TITLE" 2>/dev/null | head -n 1)
  [ -n "$id" ] && [ "$(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')" -ge 1000 ]
}
click() { xdotool mousemove "$1" "$2" click --repeat "${3:-1}" 1; }
shot() { import -window root "$WORK/screens/$1.png"; }

echo "-- the demo folder, its main window, the employee editor and the card register"
DEMO="$WORK/demo"
wine64 "$DIST/talcards-cli.exe" make-demo "$(winpath "$DEMO")" >/dev/null
cp -r "$DEMO" "$WORK/demo-linux"
wine64 "$DIST/talcards.exe" --dir "$(winpath "$DEMO")" >"$WORK/talcards.log" 2>&1 &
APP=$!
wait_for "the main window alone" main_window
sleep 2  # its pages filled
click 97 97  # the page "Справочник сотрудников"
sleep 1
shot main
click 150 196 2  # the first employee's row, double-clicked: the editor
wait_for "the employee editor" windows_at_least "." 2
sleep 1
shot editor
xdotool key Escape
sleep 1
click 342 128  # "Экспорт", then "Реестр в банк на открытие карт" → "По всем сотрудникам"
sleep 1
xdotool key Down
xdotool key Right
sleep 0.5
xdotool key Return
cards_written() { ls "$DEMO/TO_BANK/"*.txt >/dev/null 2>&1; }
wait_for "the card-opening register in TO_BANK" cards_written
sleep 1
shot export
kill "$APP" 2>/dev/null || true
APP=""

env -u DISPLAY -u WAYLAND_DISPLAY "$LINUX_CLI" --dir "$WORK/demo-linux" export-cards --org 0012 >/dev/null
for file in "$WORK/demo-linux/TO_BANK/"*.txt; do
  name=$(basename "$file")
  cmp "$file" "$DEMO/TO_BANK/$name" || fail "TO_BANK/$name differs from the Linux build's"
done
[ "$(ls "$DEMO/TO_BANK" | wc -l)" -eq "$(ls "$WORK/demo-linux/TO_BANK" | wc -l)" ] ||
  fail "talcards.exe wrote other files into TO_BANK than the Linux build"
echo "talcards.exe: main window shown, TO_BANK/$name byte for byte as the Linux build writes it"

echo "-- a program folder named C:\\Зарплата ТАЛ\\"
FOLDER="$WINEPREFIX/drive_c/Зарплата ТАЛ"
rm -rf "$FOLDER"
cp -r "$DIST" "$FOLDER"
# A bank answer for organization 0047 with one employee who has no account yet.
python3 - "$FOLDER/FROM_BANK/ответ банка.txt" <<'EOF'
import sys
fields = [""] * 30
fields[0], fields[1], fields[2], fields[3], fields[5], fields[8] = "MIR", "ЁЛКИНА", "ИРИНА", "ПЕТРОВНА", "05/03/1980", "643"
text = "CUS0001TL\r\nНомер реестра;0047\r\nНазвание предприятия;ООО «Ромашка»\r\n-----\r\n" + "^".join(fields) + "^\r\n"
open(sys.argv[1], "wb").write(text.encode("cp1251"))
EOF
CLI='C:\Зарплата ТАЛ\talcards-cli.exe'
wine64 "$CLI" import 'C:\Зарплата ТАЛ\FROM_BANK\ответ банка.txt' >"$WORK/import.log" ||
  fail "talcards-cli.exe import in C:\\Зарплата ТАЛ\\ failed: $(cat "$WORK/import.log")"
wine64 "$CLI" orgs | grep -q "^0047" || fail "the imported organization is not in C:\\Зарплата ТАЛ\\"
wine64 "$CLI" export-cards --org 0047 >"$WORK/export.log" ||
  fail "talcards-cli.exe export-cards in C:\\Зарплата ТАЛ\\ failed: $(cat "$WORK/export.log")"
ls "$FOLDER/TO_BANK/"0047_*.txt >/dev/null 2>&1 || fail "no card register in C:\\Зарплата ТАЛ\\TO_BANK"
names_employee() {  # in the file's code page, DOS or Windows
  for page in CP866 CP1251; do
    grep -q "$(printf 'ЁЛКИНА' | iconv -f UTF-8 -t $page)" "$FOLDER/TO_BANK/"0047_*.txt && return 0
  done
  return 1
}
names_employee ||
  fail "the card register in C:\\Зарплата ТАЛ\\TO_BANK does not name the imported employee"
wine64 'C:\Зарплата ТАЛ\talcards.exe' >"$WORK/talcards-cyrillic.log" 2>&1 &
APP=$!
wait_for "the main window from C:\\Зарплата ТАЛ\\" windows_at_least "$TITLE" 1
sleep 3
main_window || fail "talcards.exe in C:\\Зарплата ТАЛ\\ showed more than its main window"
shot cyrillic-folder
echo "C:\\Зарплата ТАЛ\\: the program starts, imports and exports there"
