#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# Sourced by ./play and ./test. As root it uses apt-get, otherwise sudo; without either it stops
# with a message naming the packages to install.
set -euo pipefail

TRATTORIA_PACKAGES=(g++ cmake ninja-build pkg-config libsdl2-dev libgl-dev libgles-dev libegl-dev
  libbullet-dev librecast-dev nlohmann-json3-dev libimgui-dev libstb-dev libgtest-dev libgmock-dev
  googletest libbenchmark-dev fonts-dejavu-core xvfb xauth libgl1-mesa-dri libegl-mesa0 clang-format)

trattoria_missing_packages() {
  local missing=()
  for p in "${TRATTORIA_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

trattoria_install_deps() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "This script installs packages on Debian 12; on another system install the equivalents of:" >&2
    echo "  ${TRATTORIA_PACKAGES[*]}" >&2
    return 0
  fi
  local missing
  missing=$(trattoria_missing_packages)
  if [ -z "$missing" ]; then
    return 0
  fi
  echo "Installing missing packages: $missing"
  local runner=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      runner=(sudo)
    else
      echo "error: these Debian packages are missing and this user cannot install them:" >&2
      echo "  $missing" >&2
      echo "Install them as root: apt-get install -y $missing" >&2
      exit 1
    fi
  fi
  # shellcheck disable=SC2086
  if ! "${runner[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing; then
    "${runner[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
    # shellcheck disable=SC2086
    "${runner[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
  fi
}
