# The browser build (emcmake): the game alone, against the libraries scripts/web/build_libs.sh compiled
# from Debian's source packages, with the asset folder of a native build packed beside it.
set(PAIRVALE_WEB_PREFIX "" CACHE PATH "Where scripts/web/build_libs.sh installed the browser libraries")
set(PAIRVALE_WEB_ASSETS "" CACHE PATH "A native build's asset folder (pictures, sounds, levels, font)")
if(NOT PAIRVALE_WEB_PREFIX OR NOT PAIRVALE_WEB_ASSETS)
  message(FATAL_ERROR "the browser build needs PAIRVALE_WEB_PREFIX and PAIRVALE_WEB_ASSETS (use `make web`)")
endif()

file(GLOB_RECURSE CORE_SOURCES CONFIGURE_DEPENDS
  src/platform/*.cpp src/persistence/*.cpp src/board/*.cpp src/levels/*.cpp
  src/play/*.cpp src/services/*.cpp src/screens/*.cpp)
file(GLOB_RECURSE SDL_SOURCES CONFIGURE_DEPENDS src/backend/sdl/*.cpp)
add_executable(pairvale src/app/main.cpp src/app/state_dump.cpp src/app/web_storage.cpp
  ${CORE_SOURCES} ${SDL_SOURCES})
set_target_properties(pairvale PROPERTIES SUFFIX ".html")
target_include_directories(pairvale PRIVATE src
  ${PAIRVALE_WEB_PREFIX}/include ${PAIRVALE_WEB_PREFIX}/include/SDL2)
# Exceptions as the desktop has them; tail calls for the routines' symmetric transfer.
set(web_flags -fexceptions -mtail-call)
target_compile_options(pairvale PRIVATE ${web_flags})
set(lib ${PAIRVALE_WEB_PREFIX}/lib)
target_link_libraries(pairvale PRIVATE
  ${lib}/libSDL2_ttf.a ${lib}/libfreetype.a ${lib}/libSDL2_image.a ${lib}/libSDL2_mixer.a
  ${lib}/libSDL2.a ${lib}/libsqlite3.a)
target_link_options(pairvale PRIVATE ${web_flags}
  -sALLOW_MEMORY_GROWTH=1
  # SDL's audio calls these by name: without them the page stays black. In a file, as a shell would
  # eat their dollar signs.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library_funcs.json
  # Debian's HTML minifier fails on the page.
  -sMINIFY_HTML=0
  -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  --shell-file ${PROJECT_SOURCE_DIR}/web/shell.html
  --pre-js ${PROJECT_SOURCE_DIR}/web/store_mount.js
  --preload-file ${PAIRVALE_WEB_ASSETS}@/assets)
# Relinked (and the assets packed again) when the page, its script or the asset folder change.
set_property(TARGET pairvale APPEND PROPERTY LINK_DEPENDS
  ${PROJECT_SOURCE_DIR}/web/shell.html ${PROJECT_SOURCE_DIR}/web/store_mount.js
  ${PROJECT_SOURCE_DIR}/web/library_funcs.json
  ${PAIRVALE_WEB_ASSETS}/pictures.txt ${PAIRVALE_WEB_ASSETS}/Level/levels.stamp
  ${PAIRVALE_WEB_ASSETS}/Fonts/DejaVuSans.ttf)
