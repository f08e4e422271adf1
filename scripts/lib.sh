# Shared by the scripts: installs what they need and builds.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building and running the program needs; a script that needs more adds to the list.
PACKAGES=(cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-multimedia-dev libxml2-dev qt6-qpa-plugins libgl-dev libxcb1-dev
  gstreamer1.0-plugins-base)
# Making the Debian package and checking it and the desktop files.
PACKAGE_TOOLS=(dpkg-dev lintian desktop-file-utils appstream)

# How many jobs a build and a test run use: JOBS, else CMake's own CMAKE_BUILD_PARALLEL_LEVEL,
# else every core.
JOBS=${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build DIR BUILD_TYPE [extra cmake args...]: configures every time, so that the options hold
# also for a folder configured before.
build() {
  local dir=$1 type=$2; shift 2
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$dir" --parallel "$JOBS"
}
