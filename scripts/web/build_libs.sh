#!/usr/bin/env bash
# The browser build's libraries, compiled with emscripten from Debian's source packages into a cache
# outside the clone: SDL2, SDL2_image (PNG), SDL2_mixer (WAV), FreeType, SDL2_ttf and SQLite.
# Each library is rebuilt only when its archive is missing.
# Usage: build_libs.sh SOURCES OUT [JOBS], SOURCES holding the unpacked source packages (apt-get source).
set -euo pipefail

src=${1:?folder of the unpacked source packages}
cache=${2:?output folder}
jobs=${3:-4}
prefix=$cache/prefix
work=$cache/work
mkdir -p "$prefix/lib" "$prefix/include" "$work"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

fetch() {  # fetch SOURCE_PACKAGE: the folder of that unpacked source package
    local dirs=("$src/$1"-[0-9]*/)
    [[ -d ${dirs[0]} ]] || { echo "web libs: no source of $1 in $src" >&2; exit 1; }
    echo "${dirs[0]%/}"
}

sdl2() {
    [[ -f $prefix/lib/libSDL2.a ]] && return
    local s; s=$(fetch libsdl2)
    echo "web libs: SDL2 (configure takes minutes)"
    emcmake cmake -S "$s" -B "$work/sdl2" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF > "$work/sdl2.log" 2>&1
    cmake --build "$work/sdl2" -j "$jobs" >> "$work/sdl2.log" 2>&1
    cmake --install "$work/sdl2" >> "$work/sdl2.log" 2>&1
}

# One static archive from a list of C files: archive NAME FLAGS... -- FILES...
archive() {
    local name=$1; shift
    local flags=()
    while [[ $1 != -- ]]; do flags+=("$1"); shift; done
    shift
    local out=$work/$name
    rm -rf "$out" && mkdir -p "$out"
    local objs=()
    for f in "$@"; do objs+=("$out/$(basename "${f%.c}").o"); done
    for f in "$@"; do
        echo "emcc -O2 -c ${flags[*]} -I$prefix/include -I$prefix/include/SDL2 $f -o $out/$(basename "${f%.c}").o"
    done | xargs -P "$jobs" -I{} sh -c '{}'
    rm -f "$prefix/lib/lib$name.a"
    emar rcs "$prefix/lib/lib$name.a" "${objs[@]}"
}

sdl2_image() {
    [[ -f $prefix/lib/libSDL2_image.a && -f $prefix/include/SDL2/SDL_image.h ]] && return
    local s; s=$(fetch libsdl2-image)
    echo "web libs: SDL2_image"
    local files=()
    for f in "$s"/IMG*.c; do [[ $f == */IMG_WIC.c ]] || files+=("$f"); done
    archive SDL2_image -DLOAD_PNG -DUSE_STBIMAGE -DSDL_IMAGE_SAVE_PNG=1 -- "${files[@]}"
    cp "$s/SDL_image.h" "$prefix/include/SDL2/"
}

sdl2_mixer() {
    [[ -f $prefix/lib/libSDL2_mixer.a && -f $prefix/include/SDL2/SDL_mixer.h ]] && return
    local s; s=$(fetch libsdl2-mixer)
    echo "web libs: SDL2_mixer"
    local files=("$s"/src/*.c)
    for c in load_aiff load_voc music_wav mp3utils; do files+=("$s/src/codecs/$c.c"); done
    archive SDL2_mixer -DMUSIC_WAV "-I$s/src" "-I$s/src/codecs" "-I$s/include" -- "${files[@]}"
    cp "$s/include/SDL_mixer.h" "$prefix/include/SDL2/"
}

freetype() {
    [[ -f $prefix/lib/libfreetype.a ]] && return
    local s; s=$(fetch freetype)
    echo "web libs: FreeType"
    emcmake cmake -S "$s" -B "$work/freetype" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON > "$work/freetype.log" 2>&1
    cmake --build "$work/freetype" -j "$jobs" >> "$work/freetype.log" 2>&1
    cmake --install "$work/freetype" >> "$work/freetype.log" 2>&1
}

sdl2_ttf() {
    [[ -f $prefix/lib/libSDL2_ttf.a && -f $prefix/include/SDL2/SDL_ttf.h ]] && return
    local s; s=$(fetch libsdl2-ttf)
    echo "web libs: SDL2_ttf"
    archive SDL2_ttf -DTTF_USE_HARFBUZZ=0 "-I$prefix/include/freetype2" -- "$s/SDL_ttf.c"
    cp "$s/SDL_ttf.h" "$prefix/include/SDL2/"
}

sqlite() {
    [[ -f $prefix/lib/libsqlite3.a && -f $prefix/include/sqlite3.h ]] && return
    local s; s=$(fetch sqlite3)
    echo "web libs: SQLite"
    rm -rf "$work/sqlite" && mkdir -p "$work/sqlite"
    (cd "$work/sqlite" && "$s/configure" --disable-tcl > ../sqlite.log 2>&1 && make sqlite3.c >> ../sqlite.log 2>&1)
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$work/sqlite/sqlite3.c" \
        -o "$work/sqlite/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite/sqlite3.o"
    cp "$work/sqlite/sqlite3.h" "$prefix/include/"
}

# The JSON library is headers only: Debian's copy serves as it is.
json() {
    [[ -d $prefix/include/nlohmann ]] && return
    cp -r /usr/include/nlohmann "$prefix/include/"
}

sdl2
sdl2_image
sdl2_mixer
freetype
sdl2_ttf
sqlite
json
echo "web libs: ready in $prefix"
