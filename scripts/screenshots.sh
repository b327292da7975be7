#!/usr/bin/env bash
# Takes two screenshots of the program under a virtual X display:
#   OUTDIR/main-menu.png  the entry window with its File menu open and the
#                         pointer resting on New (its hint in the status bar)
#   OUTDIR/about.png      the About box over the entry window
#   OUTDIR/highlight-tooltip.png  repeated ancestors highlighted, the pointer
#                         on a long repeated name showing its whole-text tooltip
# Usage: scripts/screenshots.sh OUTDIR [BUILD_DIR]   (BUILD_DIR defaults to build)
# Needs xvfb-run, ImageMagick's import and xdotool (scripts/setup.sh test).
set -euo pipefail
out="$(realpath -m "${1:?usage: scripts/screenshots.sh OUTDIR [BUILD_DIR]}")"
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${2:-$here/build}")"
for tool in xvfb-run import xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool (scripts/setup.sh test installs it)" >&2; exit 1; }
done
[ -x "$build/brindlewick" ] || { echo "no program at $build/brindlewick; build it first" >&2; exit 1; }
mkdir -p "$out"

# A settings file of an earlier run would change the window; start from a
# copy of the program folder so that none is read or written.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp "$build/brindlewick" "$scratch/"
cp -r "$build/help" "$scratch/" 2>/dev/null || true

export OUT="$out" PROGRAM="$scratch/brindlewick"
xvfb-run -a -s "-screen 0 800x700x24" bash -euo pipefail -c '
  "$PROGRAM" & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  window=""
  for _ in $(seq 50); do
    window="$(xdotool search --onlyvisible --name "^Brindlewick v4.0" 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { echo "the window did not appear" >&2; exit 1; }
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"   # X, Y, WIDTH, HEIGHT
  xdotool windowfocus --sync "$window"

  # File menu: click its title in the menu bar, then rest on New.
  xdotool mousemove $((X + 18)) $((Y + 10)) click 1
  sleep 0.7
  xdotool mousemove $((X + 40)) $((Y + 33))
  sleep 0.7
  import -window root "$OUT/main-menu.png"
  xdotool key Escape
  sleep 0.5

  # About box: F2 from the entry window.
  xdotool mousemove $((X + 300)) $((Y + 300))
  xdotool windowfocus --sync "$window" key F2
  sleep 1
  import -window root "$OUT/about.png"
'

# Highlighting on (through the settings file) and a pedigree whose long sire
# name repeats; the pointer rests on the sire's box until its tooltip shows.
printf '[MAIN]\r\nMenu.Generations.Generation=5\r\nMenu.Preferences.UseFastExport=0\r\nMenu.Tools.HighlightRepeated=1\r\n' \
  > "$scratch/brindlewick_settings.cfg"
printf '%s\r\n' '[Other]' 'Header=Brambleside Litter' 'Generations=5' '[Sire]' \
  'SireP1=<CHAMP>Ch. Brambleside Gallant Knight</CHAMP>' 'SireGP1=Westgate Rex' 'SireGP2=Amber of Lyme' \
  'SireGGP1=Ch. Brambleside Gallant Knight' 'SireGGP3=Westgate Rex' '[Dam]' 'DamP1=Lyme Bluebell' \
  'DamGP1=Westgate Rex' 'DamGP2=Amber of Lyme' > "$scratch/Litter.ped"
export PEDIGREE="$scratch/Litter.ped"
xvfb-run -a -s "-screen 0 800x700x24" bash -euo pipefail -c '
  "$PROGRAM" "$PEDIGREE" & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  window=""
  for _ in $(seq 50); do
    window="$(xdotool search --onlyvisible --name "^Brindlewick v4.0" 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { echo "the window did not appear" >&2; exit 1; }
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool windowfocus --sync "$window"
  # The box SireP1: 34 pixels from the left, 243 below the header row and menu bar.
  xdotool mousemove $((X + 70)) $((Y + 296))
  sleep 0.3
  xdotool mousemove $((X + 74)) $((Y + 298))
  sleep 1.5
  import -window root "$OUT/highlight-tooltip.png"
'
echo "wrote $out/main-menu.png, $out/about.png and $out/highlight-tooltip.png"
