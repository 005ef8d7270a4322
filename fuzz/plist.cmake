# The property-list fuzz target, built with clang's libFuzzer beside the main build and run by ctest
# for a bounded time. Without clang++ there is no target; the reader's unit tests still run.
find_program(MAKEOVER_CLANGXX NAMES clang++ clang++-14)
if(MAKEOVER_CLANGXX)
  set(plist_fuzz_sources
    ${CMAKE_SOURCE_DIR}/fuzz/plist_fuzz.cpp
    ${CMAKE_SOURCE_DIR}/engine/storage/plist.cpp
    ${CMAKE_SOURCE_DIR}/engine/scene/particle_system_settings.cpp
    ${CMAKE_SOURCE_DIR}/engine/scene/particle_system_emitter.cpp)
  set(plist_fuzz_binary ${CMAKE_CURRENT_BINARY_DIR}/plist_fuzz)
  add_custom_command(OUTPUT ${plist_fuzz_binary}
    COMMAND ${MAKEOVER_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined
            -fno-sanitize-recover=undefined -I${CMAKE_SOURCE_DIR} ${plist_fuzz_sources}
            -lpugixml -o ${plist_fuzz_binary}
    DEPENDS ${plist_fuzz_sources}
            ${CMAKE_SOURCE_DIR}/engine/storage/plist.h
            ${CMAKE_SOURCE_DIR}/engine/scene/particle_system_settings.h
            ${CMAKE_SOURCE_DIR}/engine/scene/particle_system_emitter.h
    COMMENT "Building the property-list fuzz target with libFuzzer"
    VERBATIM)
  add_custom_target(plist_fuzz ALL DEPENDS ${plist_fuzz_binary})

  # New inputs and any crash land in the build folder; the seeds in the source tree stay read-only.
  set(plist_fuzz_work ${CMAKE_CURRENT_BINARY_DIR}/plist_fuzz_work)
  file(MAKE_DIRECTORY ${plist_fuzz_work}/corpus ${plist_fuzz_work}/artifacts)
  add_test(NAME fuzz_plist
    COMMAND ${plist_fuzz_binary} -max_total_time=20 -rss_limit_mb=1024 -max_len=4096
            -artifact_prefix=${plist_fuzz_work}/artifacts/
            ${plist_fuzz_work}/corpus ${CMAKE_SOURCE_DIR}/fuzz/plist_corpus
    WORKING_DIRECTORY ${plist_fuzz_work})
  set_tests_properties(fuzz_plist PROPERTIES TIMEOUT 120
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1")
endif()
