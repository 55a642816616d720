# Shared by the set-up scripts: installs what is missing, through apt-get, only when missing.
# shellcheck shell=bash

unstack_root() { cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd; }

# ensure_packages pkg... : installs the Debian packages that are not installed yet.
ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then return 0; fi
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What every build needs. The analytics collector opens libcurl at run time: the -dev package gives
# its headers and brings libcurl4, the library itself.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config nlohmann-json3-dev libglm-dev libsqlite3-dev libcurl4-openssl-dev
                libcurl4)
# The renderer, the window and the devices, with the font and Mesa's software GL for machines
# without a GPU; xdg-utils opens the privacy page and the store link in the system's browser.
DESKTOP_PACKAGES=(libglfw3-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libopenal-dev libstb-dev
                  fonts-noto-cjk xdg-utils)
# Render tests draw under a virtual X server.
# The level report plots with matplotlib.
TEST_PACKAGES=(libgtest-dev libgmock-dev xvfb xauth python3 python3-matplotlib python3-pil)
FUZZ_PACKAGES=(clang libclang-rt-dev)
BENCH_PACKAGES=(libbenchmark-dev)
# Builds share their objects through ccache when it is there (the build finds it by itself).
CACHE_PACKAGES=(ccache)
# The browser build: Emscripten (offline, from Debian), the headers it reads, and the font with
# zlib for the host tool that bakes the game's characters into the glyph atlas it ships.
# gzip and brotli write the precompressed copies of the big files that the server sends.
WEB_PACKAGES=(emscripten nodejs python3 fonts-noto-cjk zlib1g-dev libstb-dev nlohmann-json3-dev libglm-dev gzip brotli)
# The browser tests drive the system's Chromium through playwright-core (from npm, into build/webtest).
WEBTEST_PACKAGES=(chromium)

# build_web: builds the browser version into build/web under the repository's root. Its log goes to
# build/web/build.log, printed when the build fails (and the function fails). UNSTACK_WEB_JOBS
# caps its parallel jobs (all cores otherwise).
build_web() (
  cd "$(unstack_root)"
  # Emscripten's JavaScript optimizer finds its modules only through NODE_PATH.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  mkdir -p build/web
  if ! { emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DUNSTACK_BUILD_TESTS=OFF \
           -DUNSTACK_BUILD_DESKTOP=OFF &&
         cmake --build build/web -j "${UNSTACK_WEB_JOBS:-$(jobs_count)}" --target unstack-web; } >build/web/build.log 2>&1; then
    cat build/web/build.log
    return 1
  fi
)

jobs_count() { nproc 2>/dev/null || echo 2; }

# print_failed_tests build_dir : prints the end of the output of every test the last ctest run in
# build_dir failed, so that the cause stands at the end of a long log, next to the verdict.
print_failed_tests() {
  local log="$1/Testing/Temporary/LastTest.log"
  [ -f "$log" ] || return 0
  echo "== The last lines of each failed test's output"
  awk '
    / Testing: / { name = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", name); n = 0; next }
    /^Output:$/ { inside = 1; n = 0; next }
    /^<end of output>$/ { inside = 0; next }
    inside { if ($0 !~ /^-+$/ || n > 0) lines[n++ % 40] = $0; next }
    /^Test Failed\.$/ {
      print "-- " name
      for (i = (n > 40 ? n - 40 : 0); i < n; ++i) print "   " lines[i % 40]
    }
  ' "$log"
}
