#!/usr/bin/env bash
# Installs what is missing, builds, and starts Brindlewick: ./run.sh [file.ped]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Brindlewick is built at build/brindlewick, but no graphical desktop was found (DISPLAY is not set)." >&2
  echo "Start it from your desktop session, or without a screen with: xvfb-run build/brindlewick [file.ped]" >&2
  exit 1
fi
exec "$here/build/brindlewick" "$@"
