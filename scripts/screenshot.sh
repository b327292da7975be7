#!/usr/bin/env bash
# Takes a screenshot of the running program under a virtual X display.
# Usage: scripts/screenshot.sh OUT.png [program arguments...]
# With SCREENSHOT_KEYS set (xdotool key names, space separated), those keys
# are pressed before the picture is taken (e.g. "alt+f" to open the File menu).
set -euo pipefail
out="$1"; shift
here="$(cd "$(dirname "$0")/.." && pwd)"
command -v xvfb-run >/dev/null && command -v import >/dev/null || {
  echo "needs xvfb-run and ImageMagick's import (packages xvfb, imagemagick)" >&2; exit 1; }
export SHOT_OUT="$(realpath -m "$out")"
xvfb-run -a -s "-screen 0 800x700x24" bash -c '
  "'"$here"'/build/brindlewick" "$@" & pid=$!
  sleep 2
  if [ -n "${SCREENSHOT_KEYS:-}" ] && command -v xdotool >/dev/null; then
    for k in $SCREENSHOT_KEYS; do xdotool key "$k"; sleep 0.5; done
  fi
  import -window root "$SHOT_OUT"
  kill $pid' _ "$@"
echo "wrote $out"
