# The browser build's libraries, under the names the native build finds its own by, so every
# library's link list reads the same in both builds. zlib, libspng, libdeflate, libwebp, pugixml
# and nlohmann-json are Debian's own source packages built with emcc, once, into the build tree
# (docs/debian-sources.md); GL ES 2 (on WebGL 1) comes with emcc, and a page has no threads to
# link.
include(${CMAKE_CURRENT_LIST_DIR}/DebianSource.cmake)
foreach(package zlib libspng libdeflate libwebp pugixml nlohmann-json3)
  debian_source_library(${package})
endforeach()
add_library(ZLIB::ZLIB ALIAS debian::zlib)
add_library(PkgConfig::SPNG ALIAS debian::libspng)
add_library(PkgConfig::LIBDEFLATE ALIAS debian::libdeflate)
add_library(PkgConfig::WEBP ALIAS debian::libwebp)
add_library(pugixml::pugixml ALIAS debian::pugixml)
add_library(nlohmann_json::nlohmann_json ALIAS debian::nlohmann-json3)
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)

# jni.h is plain C declarations: the JDK's own header, with no JVM behind it, is what the bridge
# and the engine's lookup compile against; the page's host answers the calls (engine/jni/browser).
find_program(MAKEOVER_JAVAC javac REQUIRED)
file(REAL_PATH "${MAKEOVER_JAVAC}" javac_real)
get_filename_component(java_home "${javac_real}/../.." ABSOLUTE)
find_path(MAKEOVER_JNI_INCLUDE jni.h PATHS "${java_home}/include" NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_library(JNI::JNI INTERFACE IMPORTED)
set_target_properties(JNI::JNI PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${MAKEOVER_JNI_INCLUDE};${MAKEOVER_JNI_INCLUDE}/linux")

find_package(Python3 REQUIRED COMPONENTS Interpreter)
