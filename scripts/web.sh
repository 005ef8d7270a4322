#!/usr/bin/env bash
# The game in a browser.
#   scripts/web.sh                      builds the site into build/web/site/
#   scripts/web.sh serve [PORT] [--lan] serves it on 127.0.0.1 (port 8080), or with --lan on every
#                                       interface, so a phone on the same network can open it
set -euo pipefail
cd "$(dirname "$0")/.."
site=build/web/site

build() {
  scripts/setup.sh
  # The pictures and sounds are drawn by the native asset generator, once, for both builds.
  cmake --preset default >/dev/null
  cmake --build --preset default --target makeover_assets -j "$(jobs_to_use)"
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$(jobs_to_use)"
  echo "web: the site is in $site (scripts/web.sh serve plays it)"
}

jobs_to_use() {
  local n
  n=$(nproc)
  echo $((n < 8 ? n : 8))
}

serve() {
  local port=8080 host=127.0.0.1
  while (($#)); do
    case $1 in
      --lan) host=0.0.0.0 ;;
      *)
        # Decimal digits only, leading zeros read as decimal too (08080 is 8080, 010 is 10).
        local digits=
        [[ $1 =~ ^0*([0-9]*)$ ]] && digits=${BASH_REMATCH[1]}
        if ! [[ $1 =~ ^[0-9]+$ ]] || ((${#digits} > 5)) || ((10#${digits:-0} < 1 || 10#${digits:-0} > 65535)); then
          echo "web: serve [PORT] [--lan], with PORT from 1 to 65535, not '$1'" >&2
          exit 2
        fi
        port=$((10#$digits))
        ;;
    esac
    shift
  done
  if [ ! -f "$site/index.html" ]; then
    echo "web: no site yet in $site; build it first with scripts/web.sh" >&2
    exit 1
  fi
  # The server says where it is once it listens, or in one line why it cannot.
  exec python3 web/serve.py "$site" "$host" "$port"
}

case ${1:-build} in
  build) build ;;
  serve)
    shift
    serve "$@"
    ;;
  *)
    echo "web: build (the default) or serve [PORT] [--lan], not '$1'" >&2
    exit 2
    ;;
esac
