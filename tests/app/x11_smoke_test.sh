#!/usr/bin/env bash
# The real program on a private X server, driven with xdotool like a person:
#   1. under its own name: types the worked example, presses Enter, sees the
#      results window with the main window in front, saves the log through
#      the results window's menu and reads it back, gets the error box
#      captioned "corrcompare" for an entry that is not a number, and leaves
#      with Alt+X: exit status 0;
#   2. renamed to Stats.Tool.exe: the math-error box is captioned with the
#      file name, the error box with the title "Stats", and a failed
#      statistical routine shows its box captioned "Error", then the box that
#      says where the log was kept: exit status 1, the log in the data folder.
# There is no window manager: windows get the focus through xdotool
# windowfocus, and Alt+F4 (a window-manager key) does nothing.
# Usage: x11_smoke_test.sh PROGRAM WORKDIR
set -euo pipefail

program=$(realpath "$1")
workdir=$2
rm -rf "$workdir" && mkdir -p "$workdir"
for tool in Xvfb dbus-daemon xdotool unrtf /usr/bin/import; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps" >&2; exit 1; }
done

# A private X server on a display number it picks itself, so that servers
# started at the same moment by other test runs cannot collide; -noreset
# keeps it taking connections when the first program's last client leaves.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [[ -s "$workdir/display" ]] && break; sleep 0.1; done
[[ -s "$workdir/display" ]] || { cat "$workdir/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$workdir/display")"
# A session bus of its own, as a desktop session has: without one, the
# D-Bus library tries to launch one through the X server and fails.
dbus-daemon --session --nofork --nopidfile --print-address=4 4>"$workdir/bus" 2>"$workdir/bus.log" &
bus=$!
trap 'kill "$xvfb" "$bus" 2>/dev/null; wait "$xvfb" "$bus" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [[ -s "$workdir/bus" ]] && break; sleep 0.1; done
[[ -s "$workdir/bus" ]] || { cat "$workdir/bus.log" >&2; echo "dbus-daemon did not start" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$workdir/bus")
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$workdir/runtime"
export XDG_DATA_HOME="$workdir/data"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

fail() { echo "FAIL: $*" >&2; exit 1; }

# The id of the visible window whose name is exactly $1, waiting up to 10 s.
window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window named '$1'"
}

gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "window '$1' is still shown"
}

# Presses OK (Enter) in the box named $1.
confirm_box() {
  xdotool windowfocus --sync "$(window "$1")"
  xdotool key Return
  gone "$1"
}

type_entries() {  # r1 n1 r2 n2, from Edit1 on
  xdotool type --delay 20 -- "$1"; xdotool key Tab
  xdotool type --delay 20 -- "$2"; xdotool key Tab
  xdotool type --delay 20 -- "$3"; xdotool key Tab
  xdotool type --delay 20 -- "$4"
}

# Waits for the program to end and checks its exit status.
expect_exit() {
  local pid=$1 expected=$2 status=0
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "the program did not end"; }
  wait "$pid" || status=$?
  [[ $status == "$expected" ]] || fail "exit status $status, expected $expected"
}

echo "1. $program"
"$program" &
pid=$!
main=$(window "Compare correlations")
xdotool windowfocus --sync "$main"
type_entries 0.5 50 0.3 60
xdotool key Return
window Results >/dev/null
# The main window ends in front with the focus, after the results window.
for _ in $(seq 20); do sleep 0.25; [[ $(xdotool getwindowfocus) == "$main" ]] && break; done
sleep 0.5
[[ $(xdotool getwindowfocus) == "$main" ]] || fail "the main window lost the focus to $(xdotool getwindowfocus getwindowname)"
/usr/bin/import -window root "$workdir/both_windows.png"

# Save the log as a person would: the Results menu, a file name, Enter.
xdotool windowfocus --sync "$(window Results)"
xdotool key alt+r s
dialog=$(window "Save As|Save File|Save to file|Save")
xdotool windowfocus --sync "$dialog"
xdotool key ctrl+a
xdotool type --delay 10 "$workdir/log.txt"
xdotool key Return
for _ in $(seq 50); do [[ -s "$workdir/log.txt" ]] && break; sleep 0.1; done
# The lines with their exact spacing in the document, and read back by an
# RTF reader (whose text output squeezes runs of spaces).
grep -qF ' nr     z       p12\par' "$workdir/log.txt" || fail "no header in the saved log"
grep -qF '  1    1.22    .2236\par' "$workdir/log.txt" || fail "no result line in the saved log"
unrtf --text "$workdir/log.txt" 2>/dev/null > "$workdir/log.text" || fail "unrtf could not read the saved log"
grep -qx ' *nr z p12' "$workdir/log.text" || fail "unrtf finds no header"
grep -qx ' *1 1.22 .2236' "$workdir/log.text" || fail "unrtf finds no result line"

xdotool windowfocus --sync "$main"
xdotool type --delay 20 abc
xdotool key Return
confirm_box corrcompare
xdotool windowfocus --sync "$main"
xdotool key alt+x
expect_exit "$pid" 0
echo "   worked example, saved log, error box and Exit: ok"

renamed="$workdir/Stats.Tool.exe"
cp "$program" "$renamed"
echo "2. $renamed"
"$renamed" &
pid=$!
main=$(window "Compare correlations")
xdotool windowfocus --sync "$main"
type_entries 2 50 0.3 60
xdotool key Return
confirm_box 'Stats\.Tool\.exe'
confirm_box Stats
# Back in Edit4: up to Edit2 and a sample size of 1.
xdotool windowfocus --sync "$main"
xdotool key shift+Tab shift+Tab
xdotool type --delay 20 1
xdotool key Return
confirm_box Error
confirm_box Stats
expect_exit "$pid" 1
kept=$(ls "$XDG_DATA_HOME"/corrcompare/results-log-*.rtf) || fail "no log kept in $XDG_DATA_HOME/corrcompare"
grep -qF ' nr     z       p12\par' "$kept" || fail "the kept log has no header"
echo "   math-error box, error box, the failure box of a routine and the kept log: ok"
