#!/bin/sh
# Runs a command on an X display of its own: a new Xvfb server that chooses a
# free display number itself (-displayfd), so tests started together never
# share a server, and that has ended before this script ends, so the next
# test's server never loses its socket to one still shutting down. With
# -noreset the server does not reset when its last client leaves: a client
# that had just come and gone (the accessibility bus setting its address on
# the root window) would otherwise make the program's connection fail.
# Usage: on-own-display.sh COMMAND [ARG...]
set -u
scratch="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$scratch/display" 2>"$scratch/log" &
server=$!
# The server writes its display number once it takes connections.
tries=0
until grep -q '^[0-9][0-9]*$' "$scratch/display" 2>/dev/null; do
  if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 600 ]; then
    echo "Xvfb did not start:" >&2
    cat "$scratch/log" >&2
    kill "$server" 2>/dev/null
    rm -rf "$scratch"
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.05
done
DISPLAY=":$(cat "$scratch/display")" "$@"
status=$?
kill "$server"
wait "$server" 2>/dev/null
rm -rf "$scratch"
exit "$status"
