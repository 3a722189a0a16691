# Sourced by the web build's scripts: Debian's emscripten, set up to run on this machine.
# emcc must run under Debian's own python3 (another one may come first on PATH), its JS optimizer
# finds Debian's acorn only through NODE_PATH, and the cache it ships is read-only and partial, so
# it works on a writable copy in the dependency cache.
TAVRIN_WEB_CACHE=${TAVRIN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tavrin-web}
TAVRIN_EM_VERSION=$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null || echo none)
export EMSDK_PYTHON=/usr/bin/python3
export NODE_PATH=/usr/share/nodejs
export EM_CACHE="$TAVRIN_WEB_CACHE/emcache-${TAVRIN_EM_VERSION//[:~+]/_}"
export EM_FROZEN_CACHE=
if [ ! -f "$EM_CACHE/.copied" ] && [ -d /usr/share/emscripten/cache ]; then
  rm -rf "$EM_CACHE"
  mkdir -p "$(dirname "$EM_CACHE")"
  cp -r /usr/share/emscripten/cache "$EM_CACHE"
  chmod -R u+w "$EM_CACHE"
  touch "$EM_CACHE/.copied"
fi
# emcc's own check of the toolchain would run on every call; Debian's package is what it checks.
export EMCC_SKIP_SANITY_CHECK=1
