# The generated assets: the list, the build check, and each kind of file read back by tools
# independent of the generator (Python's plistlib, a PNG reader of our own, mpg123).
set(assets_test ${CMAKE_CURRENT_LIST_DIR}/assets_test.py)
foreach(group List Check Pictures Particles Sounds Sheet Repeatable)
  add_test(NAME assets.${group}
           COMMAND ${Python3_EXECUTABLE} ${assets_test}
                   --assets ${MAKEOVER_ASSET_DIR}
                   --list ${CMAKE_SOURCE_DIR}/tools/assetgen/assets.list
                   --source ${CMAKE_SOURCE_DIR}
                   --assetgen $<TARGET_FILE:assetgen>
                   ${group}Test)
  set_tests_properties(assets.${group} PROPERTIES TIMEOUT 300)
endforeach()
