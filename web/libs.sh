#!/usr/bin/env bash
# Builds the libraries the web build links that are not header-only (SDL2, Bullet, Recast/Detour)
# from Debian's own source packages with Emscripten, and caches each by package version and
# compiler version, so a second build and CI reuse them. The sources come through `apt-get source`
# with a private sources list and apt state under build-web/apt; the system's apt setup is untouched.
#   web/libs.sh BUILD_DIR   prints the prefix that holds include/ and lib/ of every library
set -euo pipefail
build=$(realpath -m "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/emenv.sh" "$build"
cache=${VELMORA_WEB_CACHE:-$HOME/.cache/velmora-web}
jobs=${JOBS:-$(nproc)}
apt_dir=$build/apt
mkdir -p "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d" "$cache"

keyring=/usr/share/keyrings/debian-archive-keyring.gpg
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
cat >"$apt_dir/sources.list" <<SRC
deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename main
deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $codename-security main
SRC
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State=$apt_dir/state" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=root" -q)

src_version() {  # SOURCE_PACKAGE: the newest version the private list offers
  apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

lists_ready=0
fetch_source() {  # SOURCE_PACKAGE VERSION DEST: unpacked source tree at DEST
  local pkg=$1 version=$2 dest=$3
  rm -rf "$dest.tmp" && mkdir -p "$dest.tmp"
  (cd "$dest.tmp" && apt-get "${apt_opts[@]}" source "$pkg=$version" >/dev/null)
  local tree
  tree=$(find "$dest.tmp" -mindepth 1 -maxdepth 1 -type d | head -1)
  rm -rf "$dest" && mv "$tree" "$dest" && rm -rf "$dest.tmp"
}

ensure_lists() {
  [ $lists_ready -eq 1 ] && return 0
  apt-get "${apt_opts[@]}" update >/dev/null
  lists_ready=1
}

emcc_id=$(emcc --version | head -1 | sed 's/.*) \([0-9.]*\).*/\1/')
prefix=$cache/prefix-emcc$emcc_id
mkdir -p "$prefix"

# The versions the last build used are kept beside the prefix, so an offline second build needs no
# package list: a library is rebuilt only when its version (or the recipe) changes.
build_lib() {  # SOURCE_PACKAGE RECIPE_FUNCTION
  local pkg=$1 recipe=$2 stamp="$prefix/.$1.stamp" want
  local recipe_id
  recipe_id=$(declare -f "$recipe" | sha1sum | cut -c1-12)
  if [ -f "$stamp" ] && [ -z "${VELMORA_WEB_REFRESH:-}" ] && grep -q " $recipe_id\$" "$stamp"; then
    return 0
  fi
  ensure_lists
  want=$(src_version "$pkg")
  [ -n "$want" ] || { echo "web/libs.sh: no source package '$pkg' in the Debian lists" >&2; exit 1; }
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want $recipe_id" ]; then return 0; fi
  echo "web: building $pkg $want with emcc $emcc_id (cached in $prefix)" >&2
  local src=$build/src/$pkg
  fetch_source "$pkg" "$want" "$src"
  "$recipe" "$src" "$build/obj/$pkg" >&2
  echo "$want $recipe_id" >"$stamp"
}

cmake_lib() {  # SRC OBJ [cmake options...]
  local src=$1 obj=$2; shift 2
  rm -rf "$obj"
  emcmake cmake -S "$src" -B "$obj" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$obj" -j "$jobs" >/dev/null
  cmake --install "$obj" >/dev/null
}

sdl2() {
  cmake_lib "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF
}
bullet() {
  cmake_lib "$1" "$2" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
}
recast() {
  cmake_lib "$1" "$2" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
}

build_lib libsdl2 sdl2
build_lib bullet bullet
build_lib recastnavigation recast
echo "$prefix"
