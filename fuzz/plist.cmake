# The property-list reader, through the particle settings and a few frames of simulation.
makeover_fuzz_target(NAME plist COMMENT "property-list" RSS_MB 1024 MAX_LEN 4096
  SOURCES ${CMAKE_SOURCE_DIR}/engine/storage/plist.cpp
          ${CMAKE_SOURCE_DIR}/engine/core/decimal.cpp
          ${CMAKE_SOURCE_DIR}/engine/core/log.cpp
          ${CMAKE_SOURCE_DIR}/engine/scene/particle_budget.cpp
          ${CMAKE_SOURCE_DIR}/engine/scene/particle_system_settings.cpp
          ${CMAKE_SOURCE_DIR}/engine/scene/particle_system_emitter.cpp
  HEADERS ${CMAKE_SOURCE_DIR}/engine/storage/plist.h
          ${CMAKE_SOURCE_DIR}/engine/core/decimal.h
          ${CMAKE_SOURCE_DIR}/engine/core/log.h
          ${CMAKE_SOURCE_DIR}/engine/scene/particle_budget.h
          ${CMAKE_SOURCE_DIR}/engine/scene/particle_system_settings.h
          ${CMAKE_SOURCE_DIR}/engine/scene/particle_system_emitter.h
  LIBS fuzz::pugixml)
