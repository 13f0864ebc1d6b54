#!/usr/bin/env bash
# A private print spooler for the tests, beside (never instead of) any CUPS
# of the machine: its configuration, spool and logs under DIR, its own
# socket DIR/cups.sock, so CUPS_SERVER=DIR/cups.sock points clients at it.
#
#   cups-test-server.sh start DIR   starts it with the test queues and prints
#                                   the CUPS_SERVER value for the tests
#   cups-test-server.sh stop DIR    stops the one started in DIR
#
# The queues: Tessaly-A, Tessaly-B and Tessaly-C take raw jobs and keep
# each document in DIR/spool (d<job>-001); Tessaly-Reject refuses jobs,
# Tessaly-Stopped is stopped, and Tessaly-Forbidden looks ready but its
# policy forbids creating jobs, so the spooler refuses each one it is handed.
set -euo pipefail

command=${1:-}
dir=${2:-}
if [ -z "$command" ] || [ -z "$dir" ]; then
    echo "usage: $0 start|stop DIR" >&2
    exit 2
fi
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
socket="$dir/cups.sock"
pidfile="$dir/cupsd.pid"

stop() {
    [ -f "$pidfile" ] || return 0
    local pid
    pid=$(cat "$pidfile")
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        for _ in $(seq 1 100); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
    fi
    rm -f "$pidfile"
}

start() {
    local cupsd
    cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
    if [ ! -x "$cupsd" ]; then
        echo "cups-test-server: no cupsd (Debian package cups-daemon)" >&2
        exit 1
    fi
    stop
    rm -rf "$dir/spool" "$dir/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/ppd" "$dir/printers.conf"*
    mkdir -p "$dir/spool" "$dir/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/ppd" "$dir/ssl"
    chmod 777 "$dir/tmp"
    cat > "$dir/cupsd.conf" <<CONF
Listen $socket
LogLevel warn
PreserveJobFiles Yes
PreserveJobHistory Yes
MaxJobs 0
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
<Policy refuse-jobs>
  <Limit Create-Job Print-Job Print-URI Validate-Job>
    AuthType Default
    Require user tessaly-nobody
    Order deny,allow
  </Limit>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF
    cat > "$dir/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerKeychain $dir/ssl
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/printcap
CONF
    # setsid: the spooler outlives neither this script's caller's job control
    # nor takes its terminal; it is stopped by its pid.
    setsid "$cupsd" -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
    echo $! > "$pidfile"
    export CUPS_SERVER="$socket"
    for _ in $(seq 1 200); do
        lpstat -r >/dev/null 2>&1 && break
        sleep 0.05
    done
    if ! lpstat -r >/dev/null 2>&1; then
        echo "cups-test-server: cupsd did not come up; its log:" >&2
        cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
        stop
        exit 1
    fi
    for queue in Tessaly-A Tessaly-B Tessaly-C Tessaly-Forbidden Tessaly-Reject Tessaly-Stopped; do
        lpadmin -p "$queue" -E -v file:///dev/null -m raw 2>/dev/null
    done
    lpadmin -p Tessaly-Forbidden -o printer-op-policy=refuse-jobs
    cupsreject -r "Out of order for the test" Tessaly-Reject
    cupsdisable -r "Out of paper for the test" Tessaly-Stopped
    echo "$socket"
}

case "$command" in
start) start ;;
stop) stop ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
