# The build's own scripts: the one that builds libraries from Debian's source packages, and the
# layer check.
add_test(NAME scripts_debian_source
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/debian_source_test.py
                 ${CMAKE_SOURCE_DIR}/scripts/debian-source.sh)
# The layer check the build runs before compiling anything.
add_test(NAME scripts_check_layers
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_layers_test.py
                 ${CMAKE_SOURCE_DIR}/cmake/check_layers.py)
