#!/usr/bin/env bash
# Builds the default preset and runs every benchmark program, each closing with its table of
# figures beside their goals, then the browser's figures beside the desktop's (bench/web_bench.cjs);
# all figures land in build/default/bench/results.json.
#   scripts/bench.sh [--cores N] [extra Google Benchmark flags]
# --cores N pins everything to the first N CPUs and gives the software GL driver N threads to
# match, as on a phone with N cores.
set -euo pipefail
cd "$(dirname "$0")/.."
cores=""
flags=()
while (($#)); do
  case "$1" in
    --cores)
      cores=${2:-}
      if ! [[ "$cores" =~ ^[1-9][0-9]*$ ]] || ((cores > $(nproc))); then
        echo "bench: --cores wants a number of CPUs from 1 to $(nproc)" >&2
        exit 2
      fi
      shift 2
      ;;
    *)
      flags+=("$1")
      shift
      ;;
  esac
done
# The voice benchmark listens through Debian's speech recogniser and its US English model.
scripts/setup.sh pocketsphinx pocketsphinx-en-us
scripts/build.sh default
pin=()
if [ -n "$cores" ]; then
  pin=(taskset -c "0-$((cores - 1))")
  export LP_NUM_THREADS="$cores"
  echo "bench: on CPUs 0-$((cores - 1)), the GL driver with $cores threads"
fi
# One run's figures, not a mix with an earlier run's.
rm -f build/default/bench/results.json
status=0
# The voice benchmark counts words, not time, and takes longest: it runs last, once the timed
# ones (the browser's too) had the machine to themselves.
for program in build/default/bench/*_bench; do
  [ "${program##*/}" = voice_bench ] && continue
  echo "== ${program##*/}"
  "${pin[@]}" "$program" "${flags[@]}" || status=1
done
echo "== web_bench"
tests/web/prepare.sh "$PWD" "$PWD/build/default/assets" "$PWD/build/web/node"
# The browser keeps its caches and settings in the build tree, not in the home folder.
home=$PWD/build/web/home
mkdir -p "$home"
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
  "${pin[@]}" env NODE_PATH=build/web/node/node_modules node bench/web_bench.cjs || status=1
echo "== voice_bench"
"${pin[@]}" build/default/bench/voice_bench "${flags[@]}" || status=1
echo "figures: build/default/bench/results.json"
exit "$status"
