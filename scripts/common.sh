# Shared by ./play and ./test: install what is missing, then configure and build.
# Sourced, not run; expects ROOT to be set to the repository root.

TRACKLIGHT_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config lld
  libsdl2-dev libgles-dev libegl-dev libbullet-dev libsqlite3-dev
  libcurl4-openssl-dev libpugixml-dev nlohmann-json3-dev libglm-dev libstb-dev
  libfontconfig-dev zlib1g-dev fonts-dejavu-core libgl1-mesa-dri libegl-mesa0
  libgtest-dev libgmock-dev libbenchmark-dev clang-format
)

missing_packages() {
  local pkg
  for pkg in "${TRACKLIGHT_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || echo "$pkg"
  done
}

ensure_packages() {
  command -v dpkg-query >/dev/null 2>&1 || return 0   # not a Debian system: trust the toolchain
  local missing
  missing=$(missing_packages | tr '\n' ' ')
  [ -z "${missing// /}" ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo="sudo"
    else
      echo "Missing packages: $missing" >&2
      echo "Install them with:  sudo apt-get update && sudo apt-get install -y $missing" >&2
      exit 1
    fi
  fi
  echo "Installing: $missing" >&2
  $sudo apt-get update -qq >&2 || true
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing >&2 || {
    echo "Package installation failed. Try:  sudo apt-get install -y $missing" >&2
    exit 1
  }
}

# build PRESET [TARGET...]: configure once, then build incrementally.
build_preset() {
  local preset=$1; shift
  local dir="$ROOT/build/$preset"
  if [ ! -f "$dir/build.ninja" ]; then
    cmake --preset "$preset" -S "$ROOT" >&2 || exit 1
  fi
  cmake --build "$dir" ${1:+--target "$@"} -- -j"$(nproc)" >&2 || exit 1
}
