#!/usr/bin/env bash
# Builds a library from Debian's own source package, with the compiler and flags it is given, into
# a prefix, once. The sources come through a private apt configuration kept in the work folder
# (the system's own suites and keyrings; /etc/apt is read, never written), with apt's checks of
# what it fetched (signed indexes, hashes) and dpkg-source's of what it unpacks.
#
#   scripts/debian-source.sh PACKAGE --work DIR --prefix DIR [--cc CC] [--cxx CXX] [--ar AR]
#       [--ranlib RANLIB] [--cflags FLAGS] [--cxxflags FLAGS] [--cmake-toolchain FILE]
#   scripts/debian-source.sh --list              the packages it knows, with version and build
#   scripts/debian-source.sh --sources [APTDIR [CODENAME]]
#                                     the deb-src lines it makes of APTDIR (/etc/apt)
#
# The same package with the same compiler, flags and recipe is built once: a second call finds its
# stamp in the prefix and returns at once. The build's output goes to WORK/logs/PACKAGE-KEY.log.
set -euo pipefail

# ---- the packages: the version we take, how it builds, the options we build it with
recipes=(
  # package        version          build      options
  "zlib            1:1.2.13.dfsg-1  configure  --static"
  "libspng         0.7.3-3          cmake      -DBUILD_EXAMPLES=OFF"
  "pugixml         1.13-0.2         cmake      -DPUGIXML_BUILD_TESTS=OFF"
  "nlohmann-json3  3.11.2-2         cmake      -DJSON_BuildTests=OFF"
  "libdeflate      1.14-1           make       DISABLE_SHARED=1"
  "libwebp         1.2.4-0.2+deb12u1 cmake     -DWEBP_USE_THREAD=OFF -DWEBP_ENABLE_SIMD=OFF -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF"
)

say() { echo "debian-source: $*" >&2; }
die() {
  say "$*"
  exit 1
}

usage() {
  sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'
}

recipe_of() {
  local row
  for row in "${recipes[@]}"; do
    read -r r_name r_version r_build r_options <<<"$row"
    [ "$r_name" = "$1" ] && return 0
  done
  return 1
}

# The deb-src lines for the system's own suites: every "deb" entry of the apt sources, deb822
# (*.sources) or one-line (sources.list, *.list), whose suite is the release's codename or one of
# its updates (bookworm, bookworm-updates, bookworm-security), with its keyring kept.
deb_src_lines() {
  local etc=$1 codename=${2:-}
  if [ -z "$codename" ] && [ -r /etc/os-release ]; then
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  fi
  [ -n "$codename" ] || die "cannot tell the release's codename (VERSION_CODENAME in /etc/os-release)"
  local files=()
  [ -f "$etc/sources.list" ] && files+=("$etc/sources.list")
  local f
  for f in "$etc"/sources.list.d/*.list "$etc"/sources.list.d/*.sources; do
    [ -f "$f" ] && files+=("$f")
  done
  ((${#files[@]})) || return 0
  local one_line=() deb822=()
  for f in "${files[@]}"; do
    case $f in
      *.sources) deb822+=("$f") ;;
      *) one_line+=("$f") ;;
    esac
  done
  {
    if ((${#one_line[@]})); then
      awk -v codename="$codename" '
        /^[ \t]*deb[ \t]/ {
          sub(/^[ \t]*deb[ \t]+/, "")
          options = ""
          if ($0 ~ /^\[/) { options = substr($0, 1, index($0, "]")); $0 = substr($0, index($0, "]") + 1) }
          n = split($0, w, /[ \t]+/)
          first = (w[1] == "") ? 2 : 1
          uri = w[first]; suite = w[first + 1]; comps = ""
          for (i = first + 2; i <= n; i++) if (w[i] != "") comps = comps " " w[i]
          if (suite ~ ("^" codename "(-[a-z]+)?/?$"))
            print "deb-src " (options != "" ? options " " : "") uri " " suite comps
        }' "${one_line[@]}"
    fi
    if ((${#deb822[@]})); then
      awk -v codename="$codename" '
        function flush(   n, m, i, j, s, u, options) {
          if (types ~ /(^|[ \t])deb([ \t]|$)/ && tolower(enabled) != "no" && uris != "") {
            options = (signed != "" && !inline_key) ? "[signed-by=" signed "] " : ""
            n = split(suites, s, /[ \t]+/); m = split(uris, u, /[ \t]+/)
            for (i = 1; i <= m; i++) for (j = 1; j <= n; j++)
              if (u[i] != "" && s[j] ~ ("^" codename "(-[a-z]+)?/?$"))
                print "deb-src " options u[i] " " s[j] " " comps
          }
          types = uris = suites = comps = signed = enabled = ""; inline_key = 0; key = ""
        }
        FNR == 1 { flush() }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        /^[ \t]/ { if (key == "signed-by") inline_key = 1; next }
        {
          key = tolower(substr($0, 1, index($0, ":") - 1))
          value = substr($0, index($0, ":") + 1); gsub(/^[ \t]+|[ \t]+$/, "", value)
          if (key == "types") types = value
          else if (key == "uris") uris = value
          else if (key == "suites") suites = value
          else if (key == "components") comps = value
          else if (key == "signed-by") signed = value
          else if (key == "enabled") enabled = value
        }
        END { flush() }' "${deb822[@]}"
    fi
  } | awk '!seen[$0]++'
}

# ---- the command line
package="" work="" prefix="" cc="" cxx="" ar="" ranlib="" cflags="" cxxflags="" toolchain=""
while (($#)); do
  case $1 in
    --list)
      for row in "${recipes[@]}"; do echo "$row"; done
      exit 0
      ;;
    --sources)
      deb_src_lines "${2:-/etc/apt}" "${3:-}"
      exit 0
      ;;
    --work | --prefix | --cc | --cxx | --ar | --ranlib | --cflags | --cxxflags | --cmake-toolchain)
      (($# >= 2)) || die "$1 needs a value"
      case $1 in
        --work) work=$2 ;;
        --prefix) prefix=$2 ;;
        --cc) cc=$2 ;;
        --cxx) cxx=$2 ;;
        --ar) ar=$2 ;;
        --ranlib) ranlib=$2 ;;
        --cflags) cflags=$2 ;;
        --cxxflags) cxxflags=$2 ;;
        --cmake-toolchain) toolchain=$2 ;;
      esac
      shift 2
      ;;
    -h | --help)
      usage
      exit 0
      ;;
    -*) die "unknown option $1 (--help lists them)" ;;
    *)
      [ -z "$package" ] || die "one package a call (got $package and $1)"
      package=$1
      shift
      ;;
  esac
done
[ -n "$package" ] || die "which package? (--list shows them)"
[ -n "$work" ] && [ -n "$prefix" ] || die "--work and --prefix are both needed"
recipe_of "$package" || die "no recipe for $package (--list shows the packages)"
version=$r_version build=$r_build
read -r -a options <<<"$r_options"
mkdir -p "$work" "$prefix"
work=$(cd "$work" && pwd) prefix=$(cd "$prefix" && pwd)
[ -z "$toolchain" ] || [ -f "$toolchain" ] || die "no toolchain file $toolchain"

# What makes two builds the same: the recipe, the tools, the flags, and this script itself.
key=$(printf '%s\n' "$package $version $build ${options[*]}" "$cc" "$cxx" "$ar" "$ranlib" \
  "$cflags" "$cxxflags" "$toolchain" "$(sha256sum <"$0")" | sha256sum | cut -c1-16)
stamp="$prefix/.debian-source/$package.stamp"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; then
  exit 0
fi

# ---- fetching, under one lock: two builds sharing a work folder share its apt state
apt_dir="$work/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d" \
  "$work/downloads" "$work/logs"
apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
)
downloads="$work/downloads/${package}_${version//:/%}"
fetch() {
  local sources
  sources=$(deb_src_lines /etc/apt)
  [ -n "$sources" ] || die "the system's apt sources name no suite of this release to take sources from"
  if [ ! -f "$apt_dir/sources.list" ] || [ "$(cat "$apt_dir/sources.list")" != "$sources" ]; then
    printf '%s\n' "$sources" >"$apt_dir/sources.list"
    rm -f "$apt_dir/updated"
  fi
  local fresh=false
  if [ ! -f "$apt_dir/updated" ]; then
    update_indexes
    fresh=true
  fi
  say "fetching $package $version"
  until download; do
    # Indexes read long ago may no longer list the version; read them again once.
    $fresh && die "apt-get source $package=$version failed; see $work/logs/$package-fetch.log"
    update_indexes
    fresh=true
  done
}
update_indexes() {
  say "reading the source indexes of $(awk '{print $(NF-1)}' "$apt_dir/sources.list" | paste -sd' ')"
  apt-get "${apt_options[@]}" -q update >"$work/logs/apt-update.log" 2>&1 ||
    die "apt-get update failed; see $work/logs/apt-update.log"
  touch "$apt_dir/updated"
}
download() {
  rm -rf "$downloads.partial"
  mkdir -p "$downloads.partial"
  # apt fetches as its own unprivileged user when run as root; it needs to write here.
  if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then chown _apt "$downloads.partial"; fi
  (cd "$downloads.partial" && apt-get "${apt_options[@]}" -q source --download-only \
    "$package=$version") >"$work/logs/$package-fetch.log" 2>&1 || return 1
  mv "$downloads.partial" "$downloads"
}
(
  flock 9
  [ -d "$downloads" ] || fetch
) 9>"$apt_dir/lock"
dsc=$(ls "$downloads"/*.dsc 2>/dev/null | head -n1)
[ -n "$dsc" ] || die "no .dsc among the files fetched for $package into $downloads"

# ---- unpacking and building, each key in folders of its own
log="$work/logs/$package-$key.log"
source_dir="$work/src/$package-$key"
build_dir="$work/build/$package-$key"
rm -rf "$source_dir" "$build_dir"
mkdir -p "$work/src" "$build_dir"
say "building $package $version into $prefix"
jobs=${DEBIAN_SOURCE_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
{
  # dpkg-source checks every file against the hashes the .dsc lists, then applies Debian's patches.
  dpkg-source --no-copy -x "$dsc" "$source_dir"
  case $build in
    configure)
      (
        cd "$source_dir"
        export CFLAGS="$cflags" CXXFLAGS="$cxxflags"
        [ -z "$cc" ] || export CC="$cc"
        [ -z "$cxx" ] || export CXX="$cxx"
        [ -z "$ar" ] || export AR="$ar"
        [ -z "$ranlib" ] || export RANLIB="$ranlib"
        ./configure --prefix="$prefix" "${options[@]}"
        make -j "$jobs"
        make install
      )
      ;;
    make)
      # A plain Makefile takes its tools and flags as make's own variables.
      (
        cd "$source_dir"
        make_args=("CFLAGS=$cflags" "${options[@]}")
        [ -z "$cc" ] || make_args+=("CC=$cc")
        [ -z "$ar" ] || make_args+=("AR=$ar")
        make -j "$jobs" "${make_args[@]}"
        make install "${make_args[@]}" "PREFIX=$prefix"
      )
      ;;
    cmake)
      # The caller's flags are the whole of them, as with configure: CMake's release flags
      # (-O3 -DNDEBUG) would otherwise come after them and win.
      cmake_args=(-S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release
        "-DCMAKE_INSTALL_PREFIX=$prefix" -DCMAKE_INSTALL_LIBDIR=lib
        "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix"
        "-DCMAKE_C_FLAGS=$cflags" "-DCMAKE_CXX_FLAGS=$cxxflags"
        -DCMAKE_C_FLAGS_RELEASE= -DCMAKE_CXX_FLAGS_RELEASE=)
      [ -z "$toolchain" ] || cmake_args+=("-DCMAKE_TOOLCHAIN_FILE=$toolchain")
      [ -z "$cc" ] || cmake_args+=("-DCMAKE_C_COMPILER=$cc")
      [ -z "$cxx" ] || cmake_args+=("-DCMAKE_CXX_COMPILER=$cxx")
      [ -z "$ar" ] || cmake_args+=("-DCMAKE_AR=$(command -v "$ar" || echo "$ar")")
      [ -z "$ranlib" ] || cmake_args+=("-DCMAKE_RANLIB=$(command -v "$ranlib" || echo "$ranlib")")
      cmake "${cmake_args[@]}" "${options[@]}"
      cmake --build "$build_dir" -j "$jobs"
      cmake --install "$build_dir"
      ;;
    *) die "unknown build system '$build' in the recipe of $package" ;;
  esac
} >"$log" 2>&1 || {
  tail -n 20 "$log" >&2
  die "building $package failed; the whole log is $log"
}
rm -rf "$source_dir" "$build_dir"
mkdir -p "$(dirname "$stamp")"
echo "$key" >"$stamp"
