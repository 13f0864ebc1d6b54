#!/usr/bin/env bash
# Installs what is missing, builds Tessaly and runs every test: the plain
# suite (warnings are errors), the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets for a bounded time.
# The benchmarks are built, not run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
fuzz_seconds=${TESSALY_FUZZ_SECONDS:-30}

# The printing tests print to a private print spooler of their own (never
# the machine's); it is stopped however the run ends.
cups_dir="$PWD/build-test/cups-test"
CUPS_SERVER=$(scripts/cups-test-server.sh start "$cups_dir")
export CUPS_SERVER
trap 'scripts/cups-test-server.sh stop "$cups_dir"' EXIT

# Build folders of their own (build-test, build-sanitize, build-fuzz), so the
# README's plain CMake flow (build/) and scripts/run.sh (build-run/) never
# meet a folder made with another generator or other options.
echo "== build and test"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALY_WERROR=ON
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSALY_WERROR=ON \
    -DTESSALY_SANITIZE=ON -DTESSALY_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
# Leak detection is on; tests/lsan.supp names the leaks inside system
# libraries, so a leak of our own fails the run. __tls_get_addr is not
# intercepted: the leak check then reads a bogus dynamic TLS range of the
# print support's libraries and dies now and then instead of checking.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "== fuzz (${fuzz_seconds} s per target)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESSALY_FUZZ=ON -DTESSALY_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target fuzz_targets
for target in build-fuzz/bin/fuzz_*; do
    [ -x "$target" ] || continue
    corpus="build-fuzz/corpus/$(basename "$target")"
    artifacts="build-fuzz/artifacts/$(basename "$target")/"
    mkdir -p "$corpus" "$artifacts"
    seeds="tests/fuzz/seeds/$(basename "$target")"
    [ -d "$seeds" ] || seeds=""
    echo "-- $target"
    # Leaks are checked here too: a reader that leaks on some input fails.
    ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 \
        LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
        "$target" -max_total_time="$fuzz_seconds" -max_len=4096 \
        -artifact_prefix="$artifacts" \
        -print_final_stats=1 "$corpus" $seeds
done
echo "== all tests passed"
