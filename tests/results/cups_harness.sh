#!/usr/bin/env bash
# A private CUPS print server for the printing tests.
#
#   cups_harness.sh start DIR    start cupsd with its configuration, spool and
#                                socket under DIR; add the file queue FILEPDF,
#                                which keeps each job's PDF as DIR/printed.pdf;
#                                no default printer is set
#   cups_harness.sh default DIR  make FILEPDF the server's default printer
#   cups_harness.sh stop DIR     stop that cupsd by its pid
#
# Clients reach the server through CUPS_SERVER=DIR/cups.sock. The machine's own
# CUPS configuration and server are never touched. Whatever is missing makes
# the script fail with a message saying what.
set -euo pipefail

fail() { echo "cups_harness: $*" >&2; exit 1; }

[[ $# -eq 2 ]] || fail "usage: $0 start|default|stop DIR"
action=$1
[[ $action == stop && ! -d $2 ]] && exit 0
dir=$(cd "$2" && pwd) || fail "no such folder: $2"
export CUPS_SERVER=$dir/cups.sock
readonly queue=FILEPDF

require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || [[ -x "$tool" ]] ||
      fail "'$tool' is missing (Debian packages cups, cups-client, cups-filters, poppler-utils)"
  done
}

write_config() {
  mkdir -p "$dir/spool/tmp" "$dir/cache" "$dir/run" "$dir/ppd" "$dir/log"
  # Filters run as lp: they need to reach the spool and temporary folders.
  chmod 0755 "$dir"
  chgrp -R lp "$dir/spool" "$dir/cache"
  chmod 0770 "$dir/spool" "$dir/spool/tmp" "$dir/cache"
  cat >"$dir/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/run
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
User lp
Group lp
SystemGroup root
Sandboxing Relaxed
CONF
  cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
Browsing Off
WebInterface No
LogLevel warn
DefaultAuthType None
MaxJobs 100
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
}

start_server() {
  require cupsd lpstat lpadmin lpinfo pdftotext pdfinfo
  [[ $(id -u) -eq 0 ]] || fail "cupsd runs its filters as the user lp: start the print tests as root"
  (( ${#dir} < 90 )) || fail "the socket path under $dir is too long for a Unix socket"
  [[ -e "$dir/cupsd.pid" ]] && fail "a server already runs for $dir"
  write_config
  cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >>"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/cupsd.pid"
  local tries
  for tries in $(seq 100); do
    lpstat -r 2>/dev/null | grep -q 'is running' && break
    kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null ||
      fail "cupsd ended at start: $(cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null)"
    sleep 0.1
  done
  lpstat -r 2>/dev/null | grep -q 'is running' || fail "cupsd did not answer within 10 s"

  local model
  model=$(lpinfo -m 2>/dev/null | awk 'tolower($0) ~ /generic-pdf/ {print $1; exit}')
  [[ -n "$model" ]] || fail "no generic PDF printer model (Debian package cups-filters)"
  lpadmin -p "$queue" -E -v "file://$dir/printed.pdf" -m "$model" 2>>"$dir/log/lpadmin.out" ||
    fail "lpadmin could not add the queue $queue with model $model"
}

stop_server() {
  [[ -e "$dir/cupsd.pid" ]] || exit 0
  local pid
  pid=$(cat "$dir/cupsd.pid")
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null || true
  rm -f "$dir/cupsd.pid"
}

case $action in
  start) start_server ;;
  default) lpadmin -d "$queue" || fail "lpadmin could not make $queue the default" ;;
  stop) stop_server ;;
  *) fail "unknown action '$action'" ;;
esac
