#!/usr/bin/env bash
# Builds the game and starts it: in a window where there is a display, else the headless demo.
# With --web it builds the browser's site and serves it instead: scripts/play.sh --web [PORT]
# [--lan] (see scripts/web.sh serve).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--web" ]; then
  shift
  scripts/web.sh
  exec scripts/web.sh serve "$@"
fi
scripts/setup.sh
scripts/build.sh default
bin=build/default/runner/makeover
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
else
  out=${MAKEOVER_OUT:-out/demo}
  mkdir -p "$out"
  "$bin" --headless --demo --out "$out" "$@"
  echo "No display here: the headless demo ran. Its pictures are in $out (contact sheet: $out/contact_sheet.png)."
fi
