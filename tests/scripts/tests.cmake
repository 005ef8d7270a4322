# The build's own scripts: the one that builds libraries from Debian's source packages.
add_test(NAME scripts_debian_source
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/debian_source_test.py
                 ${CMAKE_SOURCE_DIR}/scripts/debian-source.sh)
