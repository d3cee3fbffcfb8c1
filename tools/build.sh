#!/usr/bin/env bash
# Configures and builds in build/ (and, with --sanitize, the sanitizer build in build-asan/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRQ_WERROR=ON >/dev/null
cmake --build build -j"$(nproc)"
if [ "${1:-}" = "--sanitize" ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRQ_SANITIZE=ON -DTRQ_BENCH=OFF -DTRQ_WERROR=ON >/dev/null
  cmake --build build-asan -j"$(nproc)"
fi
