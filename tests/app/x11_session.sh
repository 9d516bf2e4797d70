#!/usr/bin/env bash
# Runs a command in a private X session as a desktop user has one: an X
# server on a display number it picks itself, the openbox window manager
# (focus and placement as on a desktop), a session bus, and Qt on xcb.
# Usage: x11_session.sh WORKDIR COMMAND [ARGUMENT...]
set -euo pipefail

workdir=$1
shift
rm -rf "$workdir" && mkdir -p "$workdir"
for tool in Xvfb openbox dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps" >&2; exit 1; }
done

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb=$!
pids=("$xvfb")
trap 'kill "${pids[@]}" 2>/dev/null; wait "${pids[@]}" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [[ -s "$workdir/display" ]] && break; sleep 0.1; done
[[ -s "$workdir/display" ]] || { cat "$workdir/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$workdir/display")"

dbus-daemon --session --nofork --nopidfile --print-address=4 4>"$workdir/bus" 2>"$workdir/bus.log" &
pids+=("$!")
for _ in $(seq 100); do [[ -s "$workdir/bus" ]] && break; sleep 0.1; done
[[ -s "$workdir/bus" ]] || { cat "$workdir/bus.log" >&2; echo "dbus-daemon did not start" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$workdir/bus")

openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
pids+=("$!")
# The window manager is up once it has taken the root window's selection.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done

export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
"$@"
