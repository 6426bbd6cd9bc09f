# The web build: Emscripten's own CMake toolchain file, from wherever em-config says the
# installed Emscripten lives (Debian: /usr/share/emscripten).
find_program(TESAVOR_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND "${TESAVOR_EM_CONFIG}" EMSCRIPTEN_ROOT
                OUTPUT_VARIABLE TESAVOR_EMSCRIPTEN_ROOT OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE TESAVOR_EM_CONFIG_RESULT)
if(NOT TESAVOR_EM_CONFIG_RESULT EQUAL 0 OR NOT EXISTS
   "${TESAVOR_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "No Emscripten CMake toolchain under '${TESAVOR_EMSCRIPTEN_ROOT}'; "
                      "install the emscripten package (scripts/install-deps)")
endif()
include("${TESAVOR_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

# Emscripten's JS optimiser needs acorn, which Debian keeps in /usr/share/nodejs (node-acorn);
# a Node.js that is not Debian's own does not look there, so the link step is told.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env NODE_PATH=/usr/share/nodejs)
endif()
