# The browser build of the game: hoopfall.js and .wasm, the packaged content and font, and the
# page around them, all in ${CMAKE_BINARY_DIR}/site.
set(HOOPFALL_SITE_DIR "${CMAKE_BINARY_DIR}/site")
set(HOOPFALL_WEB_SCRIPTS "${CMAKE_CURRENT_SOURCE_DIR}/scripts/web")
set(HOOPFALL_WEB_PAGE "${CMAKE_CURRENT_SOURCE_DIR}/web")

# The two faces cut down to the characters the game can draw: a tenth of the size.
set(HOOPFALL_FONT_DIR "${CMAKE_BINARY_DIR}/font")
file(GLOB_RECURSE HOOPFALL_TEXT_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/*.h
     ${CMAKE_CURRENT_SOURCE_DIR}/content/*.json)
file(GLOB_RECURSE HOOPFALL_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/content/*)
add_custom_command(
    OUTPUT ${HOOPFALL_FONT_DIR}/DejaVuSans.ttf ${HOOPFALL_FONT_DIR}/DejaVuSans-Bold.ttf
    COMMAND /usr/bin/python3 ${HOOPFALL_WEB_SCRIPTS}/subset-font.py ${HOOPFALL_FONT_DIR}
            ${CMAKE_CURRENT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR}/content
    DEPENDS ${HOOPFALL_WEB_SCRIPTS}/subset-font.py ${HOOPFALL_TEXT_SOURCES}
    COMMENT "Cutting the font down to the game's characters")
add_custom_target(hoopfall_font DEPENDS ${HOOPFALL_FONT_DIR}/DejaVuSans.ttf)
add_dependencies(hoopfall hoopfall_font)

set_target_properties(hoopfall PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${HOOPFALL_SITE_DIR})
# Settings given as files keep the shell away from their dollar signs.
target_link_options(hoopfall PRIVATE
    -sFETCH=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
    -sINITIAL_MEMORY=64MB -lidbfs.js
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${HOOPFALL_WEB_SCRIPTS}/library-functions.json"
    "-sEXPORTED_FUNCTIONS=@${HOOPFALL_WEB_SCRIPTS}/exported-functions.json"
    "-sEXPORTED_RUNTIME_METHODS=@${HOOPFALL_WEB_SCRIPTS}/runtime-methods.json"
    "SHELL:--pre-js ${HOOPFALL_WEB_PAGE}/hoopfall-pre.js"
    "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${HOOPFALL_FONT_DIR}@/usr/share/fonts/truetype/dejavu")
set_property(TARGET hoopfall APPEND PROPERTY LINK_DEPENDS
    ${HOOPFALL_WEB_PAGE}/hoopfall-pre.js ${HOOPFALL_CONTENT_FILES}
    ${HOOPFALL_FONT_DIR}/DejaVuSans.ttf ${HOOPFALL_FONT_DIR}/DejaVuSans-Bold.ttf)

# The page's files beside the game, the offline cache named after what it holds.
file(GLOB HOOPFALL_PAGE_FILES CONFIGURE_DEPENDS ${HOOPFALL_WEB_PAGE}/*)
add_custom_target(hoopfall_site ALL
    COMMAND ${CMAKE_COMMAND} -DPAGE=${HOOPFALL_WEB_PAGE} -DSITE=${HOOPFALL_SITE_DIR}
            -P ${HOOPFALL_WEB_SCRIPTS}/AssembleSite.cmake
    DEPENDS ${HOOPFALL_PAGE_FILES}
    COMMENT "Assembling the page")
add_dependencies(hoopfall_site hoopfall)
