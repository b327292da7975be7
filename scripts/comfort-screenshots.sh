#!/usr/bin/env bash
# Takes two screenshots of the program under a virtual X display:
#   OUTDIR/picture-preview.png  Tools > Insert Image with a picture selected:
#                               the preview pane beside the file list
#   OUTDIR/small-screen.png     a 1366x768 screen at 150 % (QT_SCALE_FACTOR):
#                               the window fills the screen and scrolls
# Usage: scripts/comfort-screenshots.sh OUTDIR [BUILD_DIR]   (BUILD_DIR defaults to build)
# Needs xvfb-run, ImageMagick's convert and import, and xdotool.
set -euo pipefail
out="$(realpath -m "${1:?usage: scripts/comfort-screenshots.sh OUTDIR [BUILD_DIR]}")"
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${2:-$here/build}")"
for tool in xvfb-run convert import xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool (scripts/setup.sh test installs it)" >&2; exit 1; }
done
[ -x "$build/brindlewick" ] || { echo "no program at $build/brindlewick; build it first" >&2; exit 1; }
mkdir -p "$out"

# A copy of the program folder and a scratch config folder, so that no
# settings or recent list of an earlier run is read or written.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp "$build/brindlewick" "$scratch/"
mkdir -p "$scratch/config/brindlewick" "$scratch/pictures"
# A picture to preview, and the pictures folder as the folder last used.
convert -size 640x480 gradient:'#7a5230-#f4e6c8' -fill '#3b2a1a' -draw 'circle 320,240 320,120' \
  "$scratch/pictures/kennel-logo.jpg"
printf '[Folders]\nLast=%s/pictures/\n' "$scratch" > "$scratch/config/brindlewick/recent.conf"

export OUT="$out" PROGRAM="$scratch/brindlewick" XDG_CONFIG_HOME="$scratch/config"
# Waits for a window whose title matches $1 and prints its id.
wait_for='
  wait_for() {
    for _ in $(seq 50); do
      id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)"
      [ -n "$id" ] && { echo "$id"; return 0; }
      sleep 0.2
    done
    echo "no window \"$1\" appeared" >&2; return 1
  }'

xvfb-run -a -s "-screen 0 1280x800x24" bash -euo pipefail -c "$wait_for"'
  "$PROGRAM" & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  window="$(wait_for "^Brindlewick v4.0")"
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"   # X, Y, WIDTH, HEIGHT
  xdotool windowfocus --sync "$window"
  # Pictures go into the header box, just below the menu bar.
  xdotool mousemove $((X + 300)) $((Y + 32)) click 1
  sleep 0.3
  xdotool key ctrl+i
  dialog="$(wait_for "^Choosing an Image")"
  sleep 0.5
  # Clicking the picture, the first file of the list, fills the pane.
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  xdotool mousemove $((X + 160)) $((Y + 71)) click 1
  sleep 1
  import -window root "$OUT/picture-preview.png"
'

xvfb-run -a -s "-screen 0 1366x768x24" env QT_SCALE_FACTOR=1.5 bash -euo pipefail -c "$wait_for"'
  "$PROGRAM" & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  window="$(wait_for "^Brindlewick v4.0")"
  sleep 1.5
  import -window root "$OUT/small-screen.png"
'
echo "wrote $out/picture-preview.png and $out/small-screen.png"
