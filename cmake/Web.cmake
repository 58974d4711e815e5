# The browser build (Emscripten): the same Engine/ and Scripts/ as the desktop, the C libraries
# from the prefix that scripts/web-libs.sh builds, and App/WebMain.cpp as the entry point.
# Configured by scripts/web-build.sh with -DUNSPOOL_WEB_PREFIX=... ; tests, tools and benchmarks
# are desktop programs and are not built here.
if(NOT UNSPOOL_WEB_PREFIX)
  message(FATAL_ERROR "UNSPOOL_WEB_PREFIX must name the web libraries' prefix (scripts/web-libs.sh)")
endif()
list(PREPEND CMAKE_PREFIX_PATH ${UNSPOOL_WEB_PREFIX})
list(PREPEND CMAKE_FIND_ROOT_PATH ${UNSPOOL_WEB_PREFIX})

# SDL2_image's installed configuration asks for these even though it decodes with its bundled stb.
add_library(JPEG::JPEG INTERFACE IMPORTED)
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2 CONFIG REQUIRED)
find_package(Freetype REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)

# Header-only (nlohmann json, utfcpp): the build machine's copies (the versions the desktop build
# uses), copied on their own so that the host's C headers beside them stay out of the compiler's
# search path.
file(COPY /usr/include/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/json-include)
file(COPY /usr/include/utf8.h /usr/include/utf8 /usr/include/utf8cpp DESTINATION ${CMAKE_BINARY_DIR}/json-include)
add_library(unspool_web_json INTERFACE)
target_include_directories(unspool_web_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/json-include)

foreach(lib sqlite3 crypto)
  add_library(unspool_web_${lib} STATIC IMPORTED)
  set_target_properties(unspool_web_${lib} PROPERTIES IMPORTED_LOCATION ${UNSPOOL_WEB_PREFIX}/lib/lib${lib}.a
    INTERFACE_INCLUDE_DIRECTORIES ${UNSPOOL_WEB_PREFIX}/include)
endforeach()

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Engine/*.cpp)
# The JNI bridge is the Android host's; the page has its own (Engine/platform/web).
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/Engine/bridge/JniHostBridge\\.cpp$")
# The immediate-mode panels serve the level editor only, which the page does not offer.
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/Engine/imgui/")
add_library(unspool_engine STATIC ${ENGINE_SOURCES})
target_include_directories(unspool_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(unspool_engine
  PUBLIC unspool_web_json
  PRIVATE SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static SDL2_image::SDL2_image-static SDL2::SDL2-static
          Freetype::Freetype unspool_web_sqlite3 unspool_web_crypto)
target_compile_definitions(unspool_engine PUBLIC UNSPOOL_SOURCE_DIR="/")

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Scripts/*.cpp)
# The level editor is a desktop tool; the game uses only its level data format.
list(FILTER GAME_SOURCES EXCLUDE REGEX "/Scripts/Editors/(Canvas|Editor|GridCell|UIArrow)[^/]*\\.cpp$")
add_library(unspool_game STATIC ${GAME_SOURCES})
target_include_directories(unspool_game PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/Scripts)
target_link_libraries(unspool_game PUBLIC unspool_engine)

add_executable(unspool ${CMAKE_SOURCE_DIR}/App/WebMain.cpp ${CMAKE_SOURCE_DIR}/App/ProcessServices.cpp)
set_target_properties(unspool PROPERTIES OUTPUT_NAME index SUFFIX ".js")
target_link_libraries(unspool PRIVATE unspool_game)
# The page's files next to the program: the loader script and page (web/), and the assets packed
# into one file that the runtime mounts read-only at /assets.
set(UNSPOOL_WEB_ASSETS ${CMAKE_BINARY_DIR}/web-assets CACHE PATH "Asset folder the packer reads (scripts/web-build.sh fills it)")
target_link_options(unspool PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=[ccall,FS,IDBFS,addRunDependency,removeRunDependency]
  -sEXPORTED_FUNCTIONS=[_main,_unspool_host_answer,_unspool_web_probe]
  -lidbfs.js
  # SDL's audio needs these runtime functions; the list is read from a file because the '$' in
  # their names does not survive CMake's and Ninja's quoting.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
  -sFORCE_FILESYSTEM=1)
set_property(TARGET unspool APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
