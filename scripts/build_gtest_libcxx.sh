#!/usr/bin/env bash
# GoogleTest from Debian's sources (package googletest) built with clang and LLVM's standard library,
# installed under DIR/root; skipped when already there. Usage: build_gtest_libcxx.sh DIR [JOBS]
set -euo pipefail
dir=${1:?folder}
jobs=${2:-4}
[[ -f $dir/root/lib/libgtest.a ]] && exit 0
echo "googletest: building with libc++"
cmake -S /usr/src/googletest -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_FLAGS=-stdlib=libc++ \
  -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++ -DCMAKE_INSTALL_PREFIX="$dir/root" -DCMAKE_INSTALL_LIBDIR=lib > /dev/null
cmake --build "$dir/build" -j "$jobs" > /dev/null
cmake --install "$dir/build" > /dev/null
