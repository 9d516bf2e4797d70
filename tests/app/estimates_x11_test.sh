#!/usr/bin/env bash
# The Estimates window in a real X session with a window manager (openbox),
# from the keyboard alone, driven with xdotool like a person: Ctrl+E in the
# main window before any Compute, the window following the next Computes
# (the worked example of Zou, 2007, then a failed one), level and direction
# changed by access keys, both copy buttons read back from the clipboard,
# and the window opened again from the results window's Analysis menu.
# Screenshots go to WORKDIR.
# Usage: estimates_x11_test.sh PROGRAM WORKDIR
set -euo pipefail

program=$(realpath "$1")
workdir=$2
rm -rf "$workdir" && mkdir -p "$workdir"
for tool in Xvfb openbox dbus-daemon xdotool xclip /usr/bin/import; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps" >&2; exit 1; }
done

Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb=$!
pids=("$xvfb")
trap 'kill "${pids[@]}" 2>/dev/null; wait "${pids[@]}" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [[ -s "$workdir/display" ]] && break; sleep 0.1; done
[[ -s "$workdir/display" ]] || { cat "$workdir/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$workdir/display")"
dbus-daemon --session --nofork --nopidfile --print-address=4 4>"$workdir/bus" 2>"$workdir/bus.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s "$workdir/bus" ]] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$workdir/bus")
openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
pids+=($!)
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
sleep 1

fail() { echo "FAIL: $*" >&2; /usr/bin/import -window root "$workdir/failure.png" || true; exit 1; }

window() {  # the id of the visible window named exactly $1, waiting up to 10 s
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

has_focus() {  # waits until the window $1 has the keyboard focus
  for _ in $(seq 50); do [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]] && return 0; sleep 0.1; done
  fail "the focus is on '$(xdotool getwindowfocus getwindowname)', not on window $1"
}

activate() { xdotool windowactivate --sync "$1" 2>/dev/null || true; has_focus "$1"; }

clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }

# Waits until the clipboard holds text containing $1.
clipboard_has() {
  for _ in $(seq 50); do clipboard | grep -qF -- "$1" && return 0; sleep 0.1; done
  fail "the clipboard has '$(clipboard)', without '$1'"
}

echo "1. Ctrl+E before any Compute"
"$program" &
pid=$!
pids+=("$pid")
main=$(window "Compare correlations")
activate "$main"
xdotool key ctrl+e
estimates=$(window Estimates)
has_focus "$estimates"
xdotool key alt+r
sleep 0.5
[[ -z $(clipboard) ]] || fail "Copy report copied '$(clipboard)' before any Compute"
/usr/bin/import -window root "$workdir/before_compute.png"

echo "2. The next Compute: Zou's example"
activate "$main"
xdotool type --delay 20 0.49; xdotool key Tab
xdotool type --delay 20 145; xdotool key Tab
xdotool type --delay 20 0.36; xdotool key Tab
xdotool type --delay 20 87
xdotool key Return
window Results >/dev/null
sleep 1
activate "$estimates"
xdotool key alt+r
clipboard_has "The correlation in sample 1 (r = .49, 95% CI [.36, .60], n = 145) did not differ significantly"
clipboard_has "r1 − r2 = .13, 95% CI [−.09, .36]"

echo "3. Level 90% and the direction 'greater' by access keys"
xdotool key alt+l ctrl+a
xdotool type --delay 20 90
xdotool key alt+d Down
xdotool key alt+r
clipboard_has "z = 1.16, p = .124 (one-tailed)"
clipboard_has "90% CI"
xdotool key alt+a
clipboard_has "r1 <- 0.49; n1 <- 145; r2 <- 0.36; n2 <- 87; zc <- qnorm(1 - (1 - 0.9) / 2)"
clipboard_has "p = pnorm(z, lower.tail = FALSE)"
xdotool key alt+e   # the estimates table, so the screenshot shows where the focus is
/usr/bin/import -window root "$workdir/estimates_root.png"
/usr/bin/import -window "$estimates" "$workdir/estimates.png"

echo "4. A failed Compute: nothing stale"
activate "$main"
xdotool key ctrl+a
xdotool type --delay 20 abc
xdotool key Return
box=$(window corrcompare)
activate "$box"
xdotool key Return
gone corrcompare
activate "$estimates"
xdotool key alt+r
sleep 0.5
clipboard | grep -qF "r1 <- 0.49" || fail "Copy report copied '$(clipboard)' after a failed Compute"
/usr/bin/import -window "$estimates" "$workdir/estimates_failed.png"

echo "5. Escape, then the Analysis menu of the results window"
xdotool key Escape
gone Estimates
activate "$(window Results)"
xdotool key alt+a
sleep 0.3
xdotool key e
estimates=$(window Estimates)
has_focus "$estimates"

activate "$main"
xdotool key alt+x
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end"
wait "$pid" || fail "exit status $?"
echo "   all steps ok"
