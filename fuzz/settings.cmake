# The stored settings: reading any file, and writing any values and reading them back.
makeover_fuzz_target(NAME settings COMMENT "stored-settings" RSS_MB 1024 MAX_LEN 4096
  SOURCES ${CMAKE_SOURCE_DIR}/engine/storage/stored_settings.cpp
          ${CMAKE_SOURCE_DIR}/engine/storage/atomic_file.cpp
          ${CMAKE_SOURCE_DIR}/engine/core/random.cpp
          ${CMAKE_SOURCE_DIR}/engine/storage/keep_file.cpp
          ${CMAKE_SOURCE_DIR}/engine/storage/file_system.cpp
          ${CMAKE_SOURCE_DIR}/engine/core/log.cpp
          ${CMAKE_SOURCE_DIR}/engine/core/trace.cpp
  HEADERS ${CMAKE_SOURCE_DIR}/engine/storage/stored_settings.h
          ${CMAKE_SOURCE_DIR}/engine/storage/atomic_file.h
          ${CMAKE_SOURCE_DIR}/engine/storage/file_system.h
  LIBS -pthread)
