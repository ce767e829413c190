#!/bin/bash
# Builds Vornel and starts it. Installs the build tools, the time zone
# database (tzdata, which the atlas's offsets come from), cairo and the
# DejaVu faces (for vornel-chart's PDFs) first when missing.
# Charts, settings and print files live in the working directory:
# $VORNEL_WORK_DIR, else ~/vornel.
set -euo pipefail
cd "$(dirname "$0")"

missing=()
command -v cmake >/dev/null || missing+=(cmake)
command -v g++ >/dev/null || missing+=(g++)
# Swiss Ephemeris, linked statically for the precise ephemeris, and its
# basic data files (the planets, the Moon and the main asteroids, 1800-2399).
for package in libswe-dev swe-basic-data; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
# The time zone database, which the atlas's offsets come from.
dpkg -s tzdata >/dev/null 2>&1 || missing+=(tzdata)
# cairo and the DejaVu faces, with which vornel-chart draws PDFs and PNGs.
command -v pkg-config >/dev/null || missing+=(pkg-config)
for package in libcairo2-dev fonts-dejavu-core; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
fi

cmake -S . -B build -DVORNEL_TESTS=OFF -DVORNEL_BENCHMARKS=OFF >/dev/null
cmake --build build -j "$(nproc)"

work_dir=${VORNEL_WORK_DIR:-$HOME/vornel}
mkdir -p "$work_dir"
cd "$work_dir"
exec "$OLDPWD/build/bin/vornel"
