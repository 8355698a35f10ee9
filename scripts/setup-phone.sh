#!/usr/bin/env bash
# What the phone targets need beyond scripts/setup.sh, installed only when missing:
#   setup-phone.sh libcxx    clang with LLVM's standard library (make test-libcxx)
#   setup-phone.sh web       emscripten, Chromium, the browser libraries and playwright-core (make web, test-web)
#   setup-phone.sh android   aapt2, the API 29 framework, xmllint, SDL's sources (make test-android-files)
#   setup-phone.sh arm64     the aarch64 cross toolchain, arm64 libraries and qemu (make test-arm64)
#   setup-phone.sh cache     prints the cache folder (libraries and sources kept outside the clone)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# Outside the clone, so a fresh checkout reuses what an earlier one built.
cache=${PAIRVALE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pairvale}
playwright_version=1.66.1

install_missing() {  # install_missing PACKAGE...: apt-get install of those not installed yet
    bash "$here/setup.sh" "$@"
}

# `apt-get source` needs the source lines of the release; added once, beside the binary ones.
source_lines() {
    local list=/etc/apt/sources.list.d/pairvale-sources.sources
    if ! grep -rqs '^\(Types: deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        [[ $(id -u) -eq 0 ]] || { echo "pairvale setup: add deb-src lines for bookworm (as root)" >&2; exit 1; }
        cat > "$list" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
        apt-get update -qq
    fi
}

fetch_sources() {  # fetch_sources PACKAGE...: Debian source packages unpacked under $cache/src
    mkdir -p "$cache/src"
    for pkg in "$@"; do
        compgen -G "$cache/src/$pkg-[0-9]*/" > /dev/null && continue
        source_lines
        (cd "$cache/src" && apt-get source -qq "$pkg" 2>&1 | grep -v '^W: Download is performed unsandboxed' || true)
        compgen -G "$cache/src/$pkg-[0-9]*/" > /dev/null || { echo "pairvale setup: no source of $pkg" >&2; exit 1; }
    done
}

case ${1:-} in
    libcxx)
        install_missing clang libc++-14-dev libc++abi-14-dev googletest
        ;;
    web)
        # tclsh writes SQLite's amalgamation from its sources.
        install_missing emscripten chromium python3 dpkg-dev cmake ninja-build make tcl
        # A machine may have Node from elsewhere, with its own npm; Debian's would conflict with it.
        command -v npm > /dev/null || install_missing npm
        fetch_sources libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype sqlite3
        NODE_PATH=/usr/share/nodejs bash "$here/web/build_libs.sh" "$cache/src" "$cache/web" "${JOBS:-4}"
        if [[ ! -f $cache/web/node/node_modules/playwright-core/package.json ]]; then
            echo "pairvale setup: playwright-core $playwright_version from npm (it downloads no browser)"
            mkdir -p "$cache/web/node"
            npm install --no-audit --no-fund --prefix "$cache/web/node" "playwright-core@$playwright_version" > /dev/null
        fi
        ;;
    android)
        install_missing aapt android-framework-res libxml2-utils dpkg-dev cmake ninja-build g++
        fetch_sources libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf
        ;;
    arm64)
        if ! dpkg --print-foreign-architectures | grep -qx arm64; then
            [[ $(id -u) -eq 0 ]] || { echo "pairvale setup: add the arm64 architecture (as root)" >&2; exit 1; }
            dpkg --add-architecture arm64
            apt-get update -qq
        fi
        # The two libjack packages are named so apt does not trade the amd64 one away.
        install_missing g++-aarch64-linux-gnu qemu-user-static pkgconf:arm64 libjack-dev:arm64 libjack0:arm64 \
            libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64 \
            libsqlite3-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64
        # Without systemd nobody registers qemu for arm64 programs: the tests and the asset tools need it.
        if [[ ! -e /proc/sys/fs/binfmt_misc/qemu-aarch64 ]]; then
            [[ -e /proc/sys/fs/binfmt_misc/register ]] || mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
            grep -v '^#' /usr/lib/binfmt.d/qemu-aarch64.conf | head -1 > /proc/sys/fs/binfmt_misc/register
        fi
        ;;
    cache)
        echo "$cache"
        ;;
    *)
        echo "usage: setup-phone.sh libcxx|web|android|arm64|cache" >&2
        exit 2
        ;;
esac
