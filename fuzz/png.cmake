# The picture decoders (PNG, and WebP behind the same entry), with only the small engine pieces
# they log and write through. libwebp is the system's own, uninstrumented: clang 14 crashes
# compiling its encoder with the fuzzer's flags, and its build makes the encoder with the decoder.
makeover_fuzz_target(NAME png COMMENT "PNG decoding" RSS_MB 2048 MAX_LEN 65536
  SOURCES ${CMAKE_SOURCE_DIR}/engine/render/image.cpp
          ${CMAKE_SOURCE_DIR}/engine/render/image_webp.cpp
          ${CMAKE_SOURCE_DIR}/engine/render/png_encoder.cpp
          ${CMAKE_SOURCE_DIR}/engine/render/zlib_stream_isal.cpp
          ${CMAKE_SOURCE_DIR}/engine/render/write_path.cpp
          ${CMAKE_SOURCE_DIR}/engine/storage/file_system.cpp
          ${CMAKE_SOURCE_DIR}/engine/storage/atomic_file.cpp
          ${CMAKE_SOURCE_DIR}/engine/storage/keep_file.cpp
          ${CMAKE_SOURCE_DIR}/engine/core/log.cpp
          ${CMAKE_SOURCE_DIR}/engine/core/trace.cpp
          ${CMAKE_SOURCE_DIR}/engine/core/random.cpp
  HEADERS ${CMAKE_SOURCE_DIR}/engine/render/image.h
          ${CMAKE_SOURCE_DIR}/engine/render/png_encoder.h
          ${CMAKE_SOURCE_DIR}/engine/render/zlib_stream.h
          ${CMAKE_SOURCE_DIR}/engine/render/write_path.h
  LIBS fuzz::libspng -lwebp -lisal -lm)
