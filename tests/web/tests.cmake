# The browser tests: the site built first by the "web" preset (emcc) and the drivers put in place,
# then each test file drives each of Debian's three engines against it: chromium (playwright-core),
# firefox-esr (puppeteer-core over WebDriver BiDi) and WebKitGTK (its WebDriver), as
# web_NAME_ENGINE. The sanitizer build leaves them out: the site is the same WebAssembly there,
# and the program they hold it against is this build's own, which would only run slower.
set_property(GLOBAL APPEND PROPERTY MAKEOVER_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_script.cpp)
if(MAKEOVER_SANITIZE)
  return()
endif()

# The demo's own script, written from the program's library, is what the page plays.
add_executable(web_demo_script ${CMAKE_CURRENT_LIST_DIR}/demo_script.cpp)
target_link_libraries(web_demo_script PRIVATE makeover_runner)
set(web_work ${CMAKE_CURRENT_BINARY_DIR}/web)
set(demo_script ${web_work}/demo.txt)
add_custom_command(OUTPUT ${demo_script}
  COMMAND web_demo_script ${demo_script}
  DEPENDS web_demo_script
  COMMENT "Writing the demo's script for the browser tests")
add_custom_target(web_demo ALL DEPENDS ${demo_script})

# The site and playwright-core live in the web build's tree, where scripts/bench.sh finds them too.
set(web_build ${CMAKE_SOURCE_DIR}/build/web)
add_test(NAME web_prepare
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/prepare.sh ${CMAKE_SOURCE_DIR} ${MAKEOVER_ASSET_DIR}
          ${web_build}/node)
# The first build of the site makes its libraries from Debian's sources too.
set_tests_properties(web_prepare PROPERTIES FIXTURES_SETUP web TIMEOUT 1800)

# The browsers and the program they are held against write only inside the build tree and the
# temporary folder: their home, caches and settings are the tests' own.
set(web_environment
    "NODE_PATH=${web_build}/node/node_modules"
    "MAKEOVER_SITE=${web_build}/site"
    "MAKEOVER_PROGRAM=$<TARGET_FILE:makeover>"
    "MAKEOVER_DEMO_SCRIPT=${demo_script}"
    "MAKEOVER_WEB_PICTURES=${web_work}/pictures"
    "HOME=${web_work}/home"
    "XDG_CONFIG_HOME=${web_work}/home/.config"
    "XDG_CACHE_HOME=${web_work}/home/.cache")
file(MAKE_DIRECTORY ${web_work}/home)
# Every *.test.cjs, once per engine; a file that is not for an engine exits 77, shown as skipped.
file(GLOB web_test_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.test.cjs)
foreach(file ${web_test_files})
  get_filename_component(name ${file} NAME)
  string(REGEX REPLACE "\\.test\\.cjs$" "" name ${name})
  foreach(engine chromium firefox webkit)
    add_test(NAME web_${name}_${engine}
             COMMAND node ${CMAKE_CURRENT_LIST_DIR}/run.cjs ${engine} ${file})
    set_tests_properties(web_${name}_${engine} PROPERTIES FIXTURES_REQUIRED web TIMEOUT 900
                         SKIP_RETURN_CODE 77 ENVIRONMENT "${web_environment}")
  endforeach()
  # WebKit's driver, several at once on a busy machine, has left a new session unanswered for
  # minutes: its files take turns, which costs about three minutes beside the other engines.
  set_tests_properties(web_${name}_webkit PROPERTIES RESOURCE_LOCK webkit_driver)
endforeach()

# The site's server and its compressed copies, on small sites of their own; the server's port
# cases run scripts/web.sh serve against the built site.
add_test(NAME web_serve COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/serve_test.py)
set_tests_properties(web_serve PROPERTIES FIXTURES_REQUIRED web TIMEOUT 300)
add_test(NAME web_compress COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/compress_test.py)
set_tests_properties(web_compress PROPERTIES TIMEOUT 300)
