#!/bin/bash
# Builds Vornel twice, normally and with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test in both builds; then runs
# every fuzz target for a bounded time (fuzz/run_fuzzers.sh).
# Installs the tools and libraries first when missing.
set -uo pipefail
cd "$(dirname "$0")"

missing=()
command -v cmake >/dev/null || missing+=(cmake)
command -v g++ >/dev/null || missing+=(g++)
command -v tmux >/dev/null || missing+=(tmux)
# swetest: the peer the precise ephemeris and the time lines are compared
# with; the wheel tests render with headless Chromium and check the XML
# with xmllint; the PDF tests read it back with Poppler's tools.
command -v chromium >/dev/null || missing+=(chromium)
command -v xmllint >/dev/null || missing+=(libxml2-utils)
command -v pkg-config >/dev/null || missing+=(pkg-config)
for package in libgtest-dev libgmock-dev libbenchmark-dev libswe-dev swe-basic-data swetest \
    tzdata libcairo2-dev fonts-dejavu-core poppler-utils; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update || exit 1
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${missing[@]}" || exit 1
fi

jobs=$(nproc)
summaries=()
status=0
for build in build build-san; do
    sanitize=OFF
    [ "$build" = build-san ] && sanitize=ON
    echo "== $build: configure and build"
    cmake -S . -B "$build" -DVORNEL_SANITIZE=$sanitize -DVORNEL_TESTS=ON >/dev/null || exit 1
    cmake --build "$build" -j "$jobs" || exit 1
    echo "== $build: tests"
    log="$build/ctest.log"
    (cd "$build" && ctest --output-on-failure -j "$jobs") 2>&1 | tee "$log"
    [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
    summaries+=("$build: $(grep -E 'tests passed|tests failed' "$log" | tail -1)")
done

echo "== build-fuzz: every fuzz target for a bounded time"
fuzz/run_fuzzers.sh || status=1
summaries+=("build-fuzz: $(grep -E 'tests passed|tests failed' build-fuzz/fuzz.log | tail -1)")

echo "== summary"
printf '%s\n' "${summaries[@]}"
# One closing line over the three runs, from their CTest counts.
passed=0
failed=0
for log in build/ctest.log build-san/ctest.log build-fuzz/fuzz.log; do
    line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" 2>/dev/null | tail -1)
    [ -n "$line" ] || { status=1; continue; }
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
    bad=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$line")
    passed=$((passed + ${total:-0} - ${bad:-0}))
    failed=$((failed + ${bad:-0}))
done
[ $failed -eq 0 ] || status=1
echo "total: $passed passed, $failed failed"
exit $status
