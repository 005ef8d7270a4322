# The Java side of the JNI tests: a probe class compiled into its own jar.
add_jar(makeover_jni_probe
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/java/org/makeover/probe/Probe.java
  OUTPUT_NAME makeover-jni-probe)
get_target_property(probe_jar makeover_jni_probe JAR_FILE)
add_dependencies(test_engine_jni makeover_jni_probe)
target_compile_definitions(test_engine_jni PRIVATE MAKEOVER_JNI_PROBE_JAR="${probe_jar}")
