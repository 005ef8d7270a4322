# The runner's unit tests link its library; its script-level tests run the makeover program.
if(TARGET test_runner)
  target_link_libraries(test_runner PRIVATE makeover_runner)
endif()
