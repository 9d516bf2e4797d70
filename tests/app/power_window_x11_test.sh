#!/usr/bin/env bash
# The "Power and sample size" window in a real X session with a window
# manager (openbox):
#   1. the window's Qt Test on the xcb platform, where the plot is read back
#      from the screen itself;
#   2. the program driven with xdotool like a person, from the keyboard
#      alone: a Compute, Ctrl+Shift+P, the sentence of that Compute copied
#      with Alt+C and read back from the clipboard, target and direction
#      changed by access keys, the next Compute followed, Escape, and the
#      window opened again from the results window's Analysis menu.
# A screenshot of the window with its plot goes to WORKDIR/power.png.
# Usage: power_window_x11_test.sh PROGRAM WINDOW_TEST WORKDIR
set -euo pipefail

program=$(realpath "$1")
window_test=$(realpath "$2")
workdir=$3
rm -rf "$workdir" && mkdir -p "$workdir"
source "$(dirname "$0")/x11_session.sh"
export LC_ALL=C.UTF-8

echo "1. The window's tests on the screen"
"$window_test" >"$workdir/window_test.log" 2>&1 || { cat "$workdir/window_test.log" >&2; fail "the window's tests"; }

echo "2. From a Compute to the window by Ctrl+Shift+P"
"$program" &
pid=$!
x_session_pids+=("$pid")
main=$(window "Compare correlations")
activate "$main"
wait_for_focus "$main"
type_entries 0.5 50 0.3 60
xdotool key Return
window Results >/dev/null
activate "$main"
wait_for_focus "$main"
xdotool key ctrl+shift+p
power=$(window "Power and sample size")
wait_for_focus "$power"
xdotool key alt+c
clipboard_has "With n = 50 and 60, the study had 23% power to detect q = 0.24 at α = .05, two-tailed."

echo "3. Target and direction by access keys"
xdotool key alt+t ctrl+a
xdotool type --delay 20 0.9
xdotool key alt+d Down
xdotool key alt+c
clipboard_has "at α = .05, one-tailed."
xdotool key alt+1   # the first field, so the screenshot shows where the focus is
sleep 0.3
/usr/bin/import -window root "$workdir/power.png"

echo "4. The next Compute is followed"
activate "$main"
wait_for_focus "$main"
xdotool key ctrl+a
type_entries 0.6 80 0.2 90
xdotool key Return
sleep 0.5
activate "$power"
wait_for_focus "$power"
xdotool key alt+c
clipboard_has "With n = 80 and 90, the study had"

echo "5. Escape, then the Analysis menu of the results window"
xdotool key Escape
gone "Power and sample size"
results=$(window Results)
activate "$results"
wait_for_focus "$results"
xdotool key alt+a
sleep 0.3
xdotool key p
wait_for_focus "$(window "Power and sample size")"

activate "$main"
wait_for_focus "$main"
xdotool key alt+x
expect_exit "$pid" 0
echo "   all steps ok"
