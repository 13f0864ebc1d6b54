#!/bin/sh
# Runs a command on an X server of its own: Xvfb picks a free display itself
# (-displayfd), so tests started side by side, from one ctest run or from
# several, are never handed the same display. Access needs the cookie of a
# private authority file. Exits 77 (skipped) where Xvfb is missing.
# Usage: with-xvfb.sh COMMAND [ARGUMENT...]
set -eu
command -v Xvfb >/dev/null 2>&1 || exit 77
command -v xauth >/dev/null 2>&1 || exit 77

dir=$(mktemp -d)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
# The server accepts the cookie whatever display it ends up on.
: >"$dir/server"
: >"$dir/client"
xauth -q -f "$dir/server" add :0 . "$cookie"
mkfifo "$dir/display"
Xvfb -displayfd 3 -auth "$dir/server" -nolisten tcp -screen 0 1280x800x24 \
    3>"$dir/display" 2>"$dir/log" &
server=$!
# The display number arrives once the server listens; nothing (end of file)
# when it failed to start.
read -r display <"$dir/display" || display=
if [ -z "$display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
fi
xauth -q -f "$dir/client" add ":$display" . "$cookie"
DISPLAY=":$display" XAUTHORITY="$dir/client" "$@"
