#!/usr/bin/env bash
# Runs a command in a real X session of its own (x11_session.sh: a private
# Xvfb, a session bus and openbox as the window manager).
# Usage: run_under_x11.sh WORKDIR COMMAND [ARGUMENTS...]
set -euo pipefail

workdir=$1
shift
rm -rf "$workdir" && mkdir -p "$workdir"
source "$(dirname "$0")/x11_session.sh"
"$@"
