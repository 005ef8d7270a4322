#!/usr/bin/env bash
# Formats every C++ file git tracks with the project's .clang-format: scripts/format.sh
# With --check it changes nothing and fails, naming each file, where one differs.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  status=0
  for f in "${files[@]}"; do
    if ! clang-format --dry-run -Werror "$f" 2>/dev/null; then
      echo "format: $f differs from .clang-format (scripts/format.sh mends it)"
      status=1
    fi
  done
  exit "$status"
fi
clang-format -i "${files[@]}"
