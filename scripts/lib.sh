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

# What every build needs.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config nlohmann-json3-dev libglm-dev libsqlite3-dev libcurl4-openssl-dev)
# The renderer, the window and the devices, with the font and Mesa's software GL for machines
# without a GPU; xdg-utils opens the privacy page and the store link in the system's browser.
DESKTOP_PACKAGES=(libglfw3-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libopenal-dev libstb-dev
                  fonts-noto-cjk xdg-utils)
# Render tests draw under a virtual X server.
TEST_PACKAGES=(libgtest-dev libgmock-dev xvfb xauth python3)
FUZZ_PACKAGES=(clang libclang-rt-dev)
BENCH_PACKAGES=(libbenchmark-dev)
# The browser build: Emscripten (offline, from Debian), the font and fontTools to cut it down, and
# the headers it reads.
WEB_PACKAGES=(emscripten nodejs python3 fonttools fonts-noto-cjk libstb-dev nlohmann-json3-dev libglm-dev)

jobs_count() { nproc 2>/dev/null || echo 2; }
