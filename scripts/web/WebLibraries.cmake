# Finds the WebAssembly builds of the game's libraries in the folder scripts/web/build-deps.sh
# printed (HOOPFALL_WEB_DEPS), under the targets the native build uses.
set(HOOPFALL_WEB_DEPS "$ENV{HOOPFALL_WEB_DEPS}" CACHE PATH "Folder of the web build's libraries")
if(NOT EXISTS "${HOOPFALL_WEB_DEPS}/.complete")
    message(FATAL_ERROR "HOOPFALL_WEB_DEPS (${HOOPFALL_WEB_DEPS}) holds no complete library "
                        "build: run scripts/web/build-deps.sh")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${HOOPFALL_WEB_DEPS}")
list(PREPEND CMAKE_PREFIX_PATH "${HOOPFALL_WEB_DEPS}")

# Exceptions are off by default in emscripten; the game's content errors need them. Without
# USE_SDL=0 emscripten puts its own SDL 1 headers ahead of SDL2's.
add_compile_options(-fexceptions -sUSE_SDL=0)
add_link_options(-fexceptions -sUSE_SDL=0)

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
# SDL2_image reads and writes PNG with its own bundled code here, yet its package file still asks
# for libpng; an empty stand-in answers that.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)

# Static builds name their targets apart; the game links the plain names.
foreach(lib SDL2 SDL2_ttf SDL2_mixer SDL2_image)
    if(NOT TARGET ${lib}::${lib})
        add_library(${lib}::${lib} INTERFACE IMPORTED)
        target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
    endif()
endforeach()

# Header-only libraries, copied beside the others so no host header is ever on the path.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_property(TARGET nlohmann_json::nlohmann_json PROPERTY INTERFACE_INCLUDE_DIRECTORIES
                                                           "${HOOPFALL_WEB_DEPS}/include")
set(TWEENY_INCLUDE_DIR "${HOOPFALL_WEB_DEPS}/include")

# This libc++ has the coroutine support only under its experimental name, which clang 14 warns is
# going; the shim gives it the standard names.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/include")
add_compile_options(-Wno-deprecated-experimental-coroutine)
