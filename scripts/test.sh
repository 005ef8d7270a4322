#!/usr/bin/env bash
# Builds everything and runs every test through ctest: scripts/test.sh [preset]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
preset=${1:-default}
scripts/build.sh "$preset"
ctest --preset "$preset" -j "$(nproc)"
