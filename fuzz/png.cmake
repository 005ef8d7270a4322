# The PNG decoding fuzz target, built with clang's libFuzzer beside the main build and run by ctest
# for a bounded time. It links only the decoder and the small engine pieces it logs through.
find_program(MAKEOVER_CLANGXX NAMES clang++ clang++-14)
if(MAKEOVER_CLANGXX)
  set(png_fuzz_sources
    ${CMAKE_SOURCE_DIR}/fuzz/png_fuzz.cpp
    ${CMAKE_SOURCE_DIR}/engine/render/image.cpp
    ${CMAKE_SOURCE_DIR}/engine/render/png_encoder.cpp
    ${CMAKE_SOURCE_DIR}/engine/render/write_path.cpp
    ${CMAKE_SOURCE_DIR}/engine/storage/file_system.cpp
    ${CMAKE_SOURCE_DIR}/engine/storage/atomic_file.cpp
    ${CMAKE_SOURCE_DIR}/engine/core/log.cpp
    ${CMAKE_SOURCE_DIR}/engine/core/trace.cpp)
  set(png_fuzz_binary ${CMAKE_CURRENT_BINARY_DIR}/png_fuzz)
  add_custom_command(OUTPUT ${png_fuzz_binary}
    COMMAND ${MAKEOVER_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined
            -fno-sanitize-recover=undefined -I${CMAKE_SOURCE_DIR} ${png_fuzz_sources}
            -lspng -lz -pthread -o ${png_fuzz_binary}
    DEPENDS ${png_fuzz_sources}
            ${CMAKE_SOURCE_DIR}/engine/render/image.h
            ${CMAKE_SOURCE_DIR}/engine/render/png_encoder.h
            ${CMAKE_SOURCE_DIR}/engine/render/write_path.h
    COMMENT "Building the PNG decoding fuzz target with libFuzzer"
    VERBATIM)
  add_custom_target(png_fuzz ALL DEPENDS ${png_fuzz_binary})

  # New inputs and any crash land in the build folder; the seeds in the source tree stay read-only.
  set(png_fuzz_work ${CMAKE_CURRENT_BINARY_DIR}/png_fuzz_work)
  file(MAKE_DIRECTORY ${png_fuzz_work}/corpus ${png_fuzz_work}/artifacts)
  add_test(NAME fuzz_png
    COMMAND ${png_fuzz_binary} -max_total_time=20 -rss_limit_mb=2048 -max_len=65536
            -artifact_prefix=${png_fuzz_work}/artifacts/
            ${png_fuzz_work}/corpus ${CMAKE_SOURCE_DIR}/fuzz/png_corpus
    WORKING_DIRECTORY ${png_fuzz_work})
  set_tests_properties(fuzz_png PROPERTIES TIMEOUT 120
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1")
endif()
