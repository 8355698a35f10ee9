#!/usr/bin/env bash
# What of the Android project can be checked without the Android SDK and NDK: every XML file is well
# formed, the manifest and resources link against the API 29 framework, the Gradle file ships only
# 64-bit ABIs, and the native CMake (SDL2, its companions, the game as libmain.so) configures and
# builds for this machine against Debian's SDL sources.
#   android/check_files.sh BUILD_DIR SOURCES [JOBS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build folder}
sources=${2:?folder of the unpacked Debian source packages}
jobs=${3:-4}
framework=/usr/share/android-framework-res/framework-res.apk
mkdir -p "$build"
build=$(cd "$build" && pwd)
fail() { echo "android files: $*" >&2; exit 1; }

mapfile -t xml < <(find "$here" -name '*.xml' -not -path '*/build/*' | sort)
xmllint --noout "${xml[@]}" || fail "XML not well formed"
echo "android files: ${#xml[@]} XML files well formed"

# Gradle puts the package name into the manifest from the namespace; done here by hand.
namespace=$(sed -n "s/^ *namespace '\(.*\)'/\1/p" "$here/app/build.gradle")
[[ -n "$namespace" ]] || fail "no namespace in app/build.gradle"
sed "s|<manifest |<manifest package=\"$namespace\" |" "$here/app/src/main/AndroidManifest.xml" > "$build/AndroidManifest.xml"
rm -rf "$build/res" && mkdir -p "$build/res"
aapt2 compile --dir "$here/app/src/main/res" -o "$build/res/compiled.zip"
aapt2 link -I "$framework" --manifest "$build/AndroidManifest.xml" --min-sdk-version 24 \
  --target-sdk-version 29 -o "$build/resources.apk" "$build/res/compiled.zip" || fail "aapt2 link failed"
echo "android files: manifest and resources link against the API 29 framework"

activity=$(sed -n 's/.*android:name="\.\([A-Za-z]*Activity\)".*/\1/p' "$here/app/src/main/AndroidManifest.xml")
[[ -f "$here/app/src/main/java/${namespace//.//}/$activity.java" ]] || fail "no source of the activity $activity"
grep -q 'android:screenOrientation="sensorLandscape"' "$here/app/src/main/AndroidManifest.xml" ||
  fail "the activity is not held in landscape"
abis=$(sed -n "s/.*abiFilters \(.*\) }.*/\1/p" "$here/app/build.gradle")
[[ "$abis" == "'arm64-v8a', 'x86_64'" ]] || fail "ABIs are $abis, not arm64-v8a and x86_64 only"
echo "android files: activity $activity, landscape, ABIs $abis"

dir_of() { local d=("$sources/$1"-[0-9]*/); [[ -d ${d[0]} ]] || fail "no source of $1 in $sources"; echo "${d[0]%/}"; }
cmake -S "$here/app/jni" -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPAIRVALE_SDL_DIR="$(dir_of libsdl2)" -DPAIRVALE_SDL_IMAGE_DIR="$(dir_of libsdl2-image)" \
  -DPAIRVALE_SDL_MIXER_DIR="$(dir_of libsdl2-mixer)" -DPAIRVALE_SDL_TTF_DIR="$(dir_of libsdl2-ttf)" \
  > "$build/native-configure.log" 2>&1 || { tail -30 "$build/native-configure.log"; fail "native configure failed"; }
cmake --build "$build/native" -j "$jobs" > "$build/native-build.log" 2>&1 ||
  { grep -E 'error|Error' "$build/native-build.log" | head -30; fail "native build failed"; }
for lib in libSDL2 libSDL2_image libSDL2_mixer libSDL2_ttf libmain; do
  compgen -G "$build/native/**/$lib*.so*" > /dev/null || compgen -G "$build/native/$lib*.so*" > /dev/null ||
    find "$build/native" -name "$lib*.so*" | grep -q . || fail "$lib.so was not built"
done
echo "android files: native part configured and built for the host (libSDL2, its three companions, libmain)"
