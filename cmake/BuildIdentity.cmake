# Writes the build's identity (version and source revision) into a source file, touching it only
# when the identity changed, so an unchanged tree rebuilds nothing. Run at every build.
# Inputs: SOURCE_DIR, OUTPUT, VERSION.
execute_process(COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
                OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0 OR revision STREQUAL "")
    set(revision "unknown")
endif()
set(text "// Made by cmake/BuildIdentity.cmake at build time.\n#include \"app/BuildIdentity.h\"\n\nconst char* hoopfall::BuildIdentity::Text() {\n    return \"hoopfall ${VERSION} ${revision}\";\n}\n")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${OUTPUT}" "${text}")
endif()
