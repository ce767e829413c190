#!/bin/bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each for a bounded
# time through CTest, all at once. Findings land in build-fuzz/fuzz/artifacts/.
#
#   fuzz/run_fuzzers.sh            20 seconds per target (the CI run)
#   fuzz/run_fuzzers.sh 1800       a longer run: half an hour per target
#
# Installs clang and the libFuzzer runtime first when missing.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
build=${VORNEL_FUZZ_BUILD:-build-fuzz}

missing=()
command -v clang++ >/dev/null || missing+=(clang)
ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || missing+=(libclang-rt-14-dev)
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update || exit 1
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${missing[@]}" || exit 1
fi

CXX=clang++ cmake -S . -B "$build" -DVORNEL_FUZZ=ON -DVORNEL_SANITIZE=ON -DVORNEL_TESTS=OFF \
    -DVORNEL_BENCHMARKS=OFF -DVORNEL_FUZZ_SECONDS="$seconds" >/dev/null || exit 1
cmake --build "$build" -j "$(nproc)" || exit 1
cd "$build" && ctest --output-on-failure -j 8 -R '^fuzz_' 2>&1 | tee fuzz.log
status=${PIPESTATUS[0]}
echo "== fuzz executions"
grep -E '^[0-9]+/[0-9]+ Testing: |stat::number_of_executed_units' Testing/Temporary/LastTest.log |
    sed 's/^.*Testing: //'
exit "$status"
