# The script reader, and the writer the recorder uses: what it accepts must read back the same.
makeover_fuzz_target(NAME script COMMENT "script" RSS_MB 1024 MAX_LEN 4096
  SOURCES ${CMAKE_SOURCE_DIR}/runner/script.cpp
          ${CMAKE_SOURCE_DIR}/runner/utf8.cpp
          ${CMAKE_SOURCE_DIR}/engine/core/decimal.cpp
  HEADERS ${CMAKE_SOURCE_DIR}/runner/script.h
          ${CMAKE_SOURCE_DIR}/runner/utf8.h
          ${CMAKE_SOURCE_DIR}/engine/core/decimal.h)
