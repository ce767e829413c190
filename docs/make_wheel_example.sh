#!/bin/sh
# Renders the README's example wheel: the sheet of EXAMPLE.COR (wheel, key
# and client sheet) drawn by vornel-chart as a PNG. Run it after a build; it
# writes docs/wheel-example.png.
set -eu
cd "$(dirname "$0")/.."
build/bin/vornel-chart wheel docs/EXAMPLE.COR --png --size 1040 -o docs/wheel-example.png
