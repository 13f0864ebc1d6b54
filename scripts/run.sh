#!/usr/bin/env bash
# Installs what is missing, builds Tessaly and starts it in your home folder
# (the file dialogs start in the working folder).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# A build folder of its own, so that the README's plain CMake flow (build/)
# and the test script's builds (with warnings as errors) never clash with it.
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-run --target tessaly
program="$PWD/build-run/bin/tessaly"
cd "$HOME"
exec "$program" "$@"
