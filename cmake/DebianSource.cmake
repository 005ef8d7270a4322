# Libraries built from Debian's source packages with a compiler and flags of the caller's choice:
# the browser build's emcc, or a fuzzer's instrumented clang. scripts/debian-source.sh does the
# fetching and building (docs/debian-sources.md); this runs it while CMake configures, so the
# library is there for the targets that link it, and makes an imported target of what it built.
#
#   debian_source_library(PACKAGE [TARGET name] [PREFIX dir] [WORK dir]
#                         [C_COMPILER cc] [CXX_COMPILER cxx] [C_FLAGS flags] [CXX_FLAGS flags])
#
# Defaults: the target debian::PACKAGE, the folders debian-sources/{prefix,work} of the build
# tree, this project's compilers, archiver and toolchain file, and its release flags (position-
# independent when the project's code is). A second configure finds the library built and takes
# no time.

set(DEBIAN_SOURCE_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/../scripts/debian-source.sh")

# What each package installs and what it needs of the others, for its imported target (a library
# of none is headers only).
set(debian_source_zlib_library libz.a)
set(debian_source_libspng_library libspng_static.a)
set(debian_source_libspng_definitions SPNG_STATIC)
set(debian_source_libspng_links zlib)
set(debian_source_pugixml_library libpugixml.a)
set(debian_source_nlohmann-json3_library "")
set(debian_source_libdeflate_library libdeflate.a)
# The decoder alone: the browser's pictures are only ever read.
set(debian_source_libwebp_library libwebpdecoder.a)

function(debian_source_library package)
  cmake_parse_arguments(PARSE_ARGV 1 arg ""
                        "TARGET;PREFIX;WORK;C_COMPILER;CXX_COMPILER;C_FLAGS;CXX_FLAGS" "")
  if(NOT DEFINED debian_source_${package}_library)
    message(FATAL_ERROR "debian_source_library: no recipe for ${package}")
  endif()
  string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
  if(build_type STREQUAL "" OR build_type STREQUAL "DEBUG")
    set(build_type RELEASE)
  endif()
  macro(default name)
    if(NOT DEFINED arg_${name})
      set(arg_${name} ${ARGN})
    endif()
  endmacro()
  default(TARGET debian::${package})
  default(PREFIX "${CMAKE_BINARY_DIR}/debian-sources/prefix")
  default(WORK "${CMAKE_BINARY_DIR}/debian-sources/work")
  default(C_COMPILER "${CMAKE_C_COMPILER}")
  default(CXX_COMPILER "${CMAKE_CXX_COMPILER}")
  # A project that builds position-independent code gets libraries it can link into its own
  # shared ones (libspng's shared library links zlib too).
  set(pic_c "")
  set(pic_cxx "")
  if(CMAKE_POSITION_INDEPENDENT_CODE)
    set(pic_c "${CMAKE_C_COMPILE_OPTIONS_PIC}")
    set(pic_cxx "${CMAKE_CXX_COMPILE_OPTIONS_PIC}")
  endif()
  default(C_FLAGS "${CMAKE_C_FLAGS} ${CMAKE_C_FLAGS_${build_type}} ${pic_c}")
  default(CXX_FLAGS "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}} ${pic_cxx}")

  set(command "${DEBIAN_SOURCE_SCRIPT}" ${package} --work "${arg_WORK}" --prefix "${arg_PREFIX}"
      --cc "${arg_C_COMPILER}" --cxx "${arg_CXX_COMPILER}"
      --cflags "${arg_C_FLAGS}" --cxxflags "${arg_CXX_FLAGS}")
  if(CMAKE_AR)
    list(APPEND command --ar "${CMAKE_AR}")
  endif()
  if(CMAKE_RANLIB)
    list(APPEND command --ranlib "${CMAKE_RANLIB}")
  endif()
  if(CMAKE_TOOLCHAIN_FILE)
    list(APPEND command --cmake-toolchain "${CMAKE_TOOLCHAIN_FILE}")
  endif()
  execute_process(COMMAND ${command} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${package} could not be built from its Debian source package (above)")
  endif()

  file(MAKE_DIRECTORY "${arg_PREFIX}/include")
  if(debian_source_${package}_library STREQUAL "")
    add_library(${arg_TARGET} INTERFACE IMPORTED GLOBAL)
  else()
    add_library(${arg_TARGET} STATIC IMPORTED GLOBAL)
    set_target_properties(${arg_TARGET} PROPERTIES
      IMPORTED_LOCATION "${arg_PREFIX}/lib/${debian_source_${package}_library}")
  endif()
  set_target_properties(${arg_TARGET} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${arg_PREFIX}/include")
  if(DEFINED debian_source_${package}_definitions)
    set_property(TARGET ${arg_TARGET} PROPERTY
                 INTERFACE_COMPILE_DEFINITIONS ${debian_source_${package}_definitions})
  endif()
  foreach(needed IN LISTS debian_source_${package}_links)
    # The package this one links was built into the same prefix; its target is named alike.
    string(REPLACE "${package}" "${needed}" needed_target "${arg_TARGET}")
    if(NOT TARGET ${needed_target})
      message(FATAL_ERROR "debian_source_library: build ${needed} before ${package}")
    endif()
    set_property(TARGET ${arg_TARGET} APPEND PROPERTY INTERFACE_LINK_LIBRARIES ${needed_target})
  endforeach()
endfunction()
