# The PNG decoder, with only the small engine pieces it logs and writes through.
makeover_fuzz_target(NAME png COMMENT "PNG decoding" RSS_MB 2048 MAX_LEN 65536
  SOURCES ${CMAKE_SOURCE_DIR}/engine/render/image.cpp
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
  LIBS fuzz::libspng -lisal -lm)
