#!/usr/bin/env bash
# Builds the default preset and runs every benchmark program, each closing with its table of
# figures beside their budgets: scripts/bench.sh [extra Google Benchmark flags]
set -euo pipefail
cd "$(dirname "$0")/.."
# The voice benchmark listens through Debian's speech recogniser and its US English model.
scripts/setup.sh pocketsphinx pocketsphinx-en-us
scripts/build.sh default
status=0
for program in build/default/bench/*_bench; do
  echo "== ${program##*/}"
  "$program" "$@" || status=1
done
exit "$status"
