# The Java host classes the bridge and game tests call through a real embedded JVM.
set(MAKEOVER_TEST_HOST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/java/org/makeover/test/RecordingHost.java
    ${CMAKE_CURRENT_LIST_DIR}/java/org/makeover/test/SilentHost.java
    ${CMAKE_CURRENT_LIST_DIR}/java/org/makeover/test/ThrowingHost.java)
add_jar(makeover_test_hosts SOURCES ${MAKEOVER_TEST_HOST_SOURCES}
        OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR}/java)
# The class folder, not the jar, goes on the class path: reading a jar leaves the JVM's inflater
# buffers behind, which the sanitizer build would report as our leaks.
get_target_property(MAKEOVER_TEST_HOST_CLASSES makeover_test_hosts CLASSDIR)
add_dependencies(makeover_test_support makeover_test_hosts)
target_compile_definitions(makeover_test_support PUBLIC
  MAKEOVER_TEST_HOST_CLASSES="${MAKEOVER_TEST_HOST_CLASSES}")
