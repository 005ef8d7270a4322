#!/usr/bin/env bash
# What the browser tests stand on: the site, built by the "web" preset from this build's assets,
# and playwright-core as the lock pins it, installed into the build tree.
#   tests/web/prepare.sh SOURCE_DIR ASSET_DIR NODE_DIR
set -euo pipefail
source_dir=$1 assets=$2 node_dir=$3
jobs=$(nproc)
((jobs > 8)) && jobs=8

cd "$source_dir"
cmake --preset web -DMAKEOVER_WEB_ASSETS="$assets" >/dev/null
cmake --build --preset web -j "$jobs"

# npm keeps its cache and logs beside the modules, never in the home folder; the lock holds
# names, versions and hashes, and npm checks every package against its hash.
mkdir -p "$node_dir"
for file in package.json package-lock.json .npmrc; do
  cmp -s "tests/web/$file" "$node_dir/$file" || cp "tests/web/$file" "$node_dir/$file"
done
if ! cmp -s "$node_dir/package-lock.json" "$node_dir/node_modules/.installed-lock" 2>/dev/null; then
  (cd "$node_dir" && npm_config_cache="$node_dir/npm-cache" npm ci --no-audit --no-fund)
  cp "$node_dir/package-lock.json" "$node_dir/node_modules/.installed-lock"
fi
