#!/usr/bin/env bash
# Installs what is missing, builds Orvessa into build/ and starts it: ./run.sh [FILE.kq]
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target orvessa -j"$(nproc)" 2>/dev/null || cmake --build build -j"$(nproc)"
if [ -x build/bin/orvessa ]; then
  exec build/bin/orvessa "$@"
fi
echo "Orvessa's application is not built yet; the libraries and tests are in build/."
