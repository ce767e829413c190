#!/bin/sh
# Renders the README's example wheel: the chart of EXAMPLE.COR drawn by
# vornel-chart, then turned into a PNG by headless Chromium. Run it after a
# build; it writes docs/wheel-example.png.
set -eu
cd "$(dirname "$0")/.."
svg="$(mktemp --suffix=.svg)"
trap 'rm -f "$svg"' EXIT
build/bin/vornel-chart wheel docs/EXAMPLE.COR -o "$svg"
sandbox=""
[ "$(id -u)" -ne 0 ] || sandbox=--no-sandbox
chromium --headless $sandbox --disable-gpu --hide-scrollbars \
    --screenshot="$PWD/docs/wheel-example.png" --window-size=1040,1190 "file://$svg" 2>/dev/null
