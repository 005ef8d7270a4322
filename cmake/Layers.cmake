# The layers: every engine and game library is declared through makeover_library(), and the link
# graph it builds is the layer table. Before anything compiles, cmake/check_layers.py reads every
# file of every library and fails the build on an include of a library it does not link (an
# engine header including the game, a lower layer including a higher one), on a public header
# including what its library links only privately, and on a file in a library's folder that no
# source list names.

set(MAKEOVER_LAYER_TABLE ${CMAKE_BINARY_DIR}/layers.txt)
set_property(GLOBAL PROPERTY MAKEOVER_LAYER_LINES "")

# makeover_library(NAME HOMES folder... SOURCES file... [PUBLIC lib...] [PRIVATE lib...]
#                  [ELSEWHERE file...])
# HOMES: the folders (relative to the source root) whose files belong to this library unless a
# library lists them; SOURCES: the .cpp files, relative to the source root; the header beside each
# belongs to the same library. PUBLIC and PRIVATE take targets as target_link_libraries does.
# ELSEWHERE: .cpp files in its homes that another build compiles in place of some of these (the
# desktop's SDL sound beside the browser's Web Audio); this build neither compiles nor checks them.
function(makeover_library name)
  cmake_parse_arguments(L "" "" "HOMES;SOURCES;PUBLIC;PRIVATE;ELSEWHERE" ${ARGN})
  list(TRANSFORM L_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE absolute)
  add_library(${name} STATIC ${absolute})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
  makeover_layer_entry(${name} ${ARGN})
endfunction()

# makeover_program(NAME SOURCES file... PRIVATE lib...): a program whose sources sit in a
# library's home folder (the makeover binary beside the runner's library), checked the same way.
function(makeover_program name)
  cmake_parse_arguments(L "" "" "SOURCES;PRIVATE" ${ARGN})
  list(TRANSFORM L_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE absolute)
  add_executable(${name} ${absolute})
  target_link_libraries(${name} PRIVATE ${L_PRIVATE})
  makeover_layer_entry(${name} ${ARGN})
endfunction()

function(makeover_layer_entry name)
  cmake_parse_arguments(L "" "" "HOMES;SOURCES;PUBLIC;PRIVATE;ELSEWHERE" ${ARGN})
  add_dependencies(${name} makeover_layer_check)
  # One line a fact: "library NAME", "home DIR", "source FILE", "public LIB", "private LIB",
  # "elsewhere FILE".
  set(lines "library ${name}")
  foreach(kind HOMES SOURCES PUBLIC PRIVATE ELSEWHERE)
    string(TOLOWER ${kind} word)
    string(REGEX REPLACE "s$" "" word ${word})
    foreach(item ${L_${kind}})
      list(APPEND lines "${word} ${item}")
    endforeach()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY MAKEOVER_LAYER_LINES ${lines})
endfunction()

# Writes the table once every library is declared, and checks it at every build.
function(makeover_check_layers)
  get_property(lines GLOBAL PROPERTY MAKEOVER_LAYER_LINES)
  list(JOIN lines "\n" text)
  file(CONFIGURE OUTPUT ${MAKEOVER_LAYER_TABLE} CONTENT "${text}\n")
  add_custom_target(makeover_layer_check
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/check_layers.py
            ${MAKEOVER_LAYER_TABLE} ${CMAKE_SOURCE_DIR}
    COMMENT "Checking that every include points down the layers"
    VERBATIM)
endfunction()
