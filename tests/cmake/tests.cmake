# The layer check the build runs before compiling anything.
add_test(NAME cmake_check_layers
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_layers_test.py
                 ${CMAKE_SOURCE_DIR}/cmake/check_layers.py)
