#!/bin/sh
# Runs a command on a virtual display of its own: the server picks a free number itself when it
# binds, and is waited for at the end, so a server that is ending never takes the socket of the
# next one. Usage: on_virtual_display.sh XVFB COMMAND...
xvfb=$1
shift
dir=$(mktemp -d)
"$xvfb" -displayfd 3 -nolisten tcp -screen 0 1280x720x24 3>"$dir/display" 2>"$dir/log" &
server=$!
for i in $(seq 400); do
    grep -q . "$dir/display" 2>/dev/null && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
number=$(cat "$dir/display")
if [ -z "$number" ]; then
    echo "no virtual display: $(cat "$dir/log")" >&2
    kill "$server" 2>/dev/null
    rm -rf "$dir"
    exit 1
fi
DISPLAY=":$number" "$@"
status=$?
kill "$server"
wait "$server"
rm -rf "$dir"
exit $status
