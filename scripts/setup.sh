#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only when one is missing.
# With package names, those instead (scripts/setup-phone.sh uses it).
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev nlohmann-json3-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-noto-color-emoji
  xvfb xdotool
  clang libclang-rt-14-dev  # the fuzz targets: libFuzzer and the sanitizer runtimes
  clang-format  # make check-format: the layout of the C++ files
  ccache  # every build compiles through it (the Makefile's CCACHE)
)

[[ $# -gt 0 ]] && packages=("$@")

# A machine with a second architecture added (the ARM64 cross-build) lists a package once for each;
# only this machine's own (or an architecture-free one) counts. A name with ":arch" asks for that one.
native=$(dpkg --print-architecture)
missing=()
for p in "${packages[@]}"; do
  want="$native"
  [[ "$p" == *:* ]] && want="${p##*:}"
  if ! dpkg-query -W -f='${Architecture} ${Status}\n' "${p%%:*}" 2>/dev/null |
      grep -Eq "^($want|all) install ok installed$"; then
    missing+=("$p")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "pairvale setup: missing Debian packages: ${missing[*]}" >&2
  echo "install them as root: apt-get install ${missing[*]}" >&2
  exit 1
fi

echo "pairvale setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
