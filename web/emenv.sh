# Sourced by the web scripts: Debian's Emscripten with a config of its own under BUILD_DIR and a
# writable cache beside the cached libraries.
# The packaged config freezes the system cache (FROZEN_CACHE), and Debian's emcc finds its node modules
# only through NODE_PATH when `node` is not Debian's own.
em_build=$(realpath -m "$1")
mkdir -p "$em_build"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EM_CONFIG=$em_build/emscripten.config
export EM_CACHE=${VELMORA_WEB_CACHE:-$HOME/.cache/velmora-web}/emcache
if [ ! -f "$EM_CONFIG" ]; then
  sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten >"$EM_CONFIG"
  printf "\nCACHE = '%s'\n" "$EM_CACHE" >>"$EM_CONFIG"
fi
mkdir -p "$(dirname "$EM_CACHE")"
if [ ! -d "$EM_CACHE" ]; then
  cp -r /usr/share/emscripten/cache "$EM_CACHE.tmp" && mv "$EM_CACHE.tmp" "$EM_CACHE"
fi
