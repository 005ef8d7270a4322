# The runner's unit tests link its library; its program tests run the makeover binary headless,
# and two runs open a real window under Xvfb: one is clicked, one plays the demo's sound.
if(TARGET test_runner)
  target_link_libraries(test_runner PRIVATE makeover_runner)
endif()

if(TARGET makeover)
  # full_disk, read_only_out, read_only_data and host_copy_full mount a small disk of their own;
  # without root they skip.
  foreach(case help bad_command_line bad_script bad_folders repeatable record_replay demo
          host_pictures stale_temporaries host_copy_whole full_disk read_only_out read_only_data
          host_copy_full)
    add_test(NAME runner_program_${case}
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/program_test.py
                     $<TARGET_FILE:makeover> ${case})
    set_tests_properties(runner_program_${case} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
  endforeach()
endif()

if(TARGET makeover)
  add_test(NAME runner_window_xvfb
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/window_test.py $<TARGET_FILE:makeover>)
  # Real time and a real X server: kept apart from the parallel crowd so its timing holds.
  set_tests_properties(runner_window_xvfb PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endif()

if(TARGET makeover)
  add_test(NAME runner_mix_xvfb
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/mix_test.py $<TARGET_FILE:makeover>)
  set_tests_properties(runner_mix_xvfb PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
endif()
