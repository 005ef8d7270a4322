# The monkey: its own checks as a GoogleTest, and bounded runs of the makeover program. The
# sanitizer build runs one long seed; the default build a few shorter ones.
if(TARGET test_monkey)
  target_link_libraries(test_monkey PRIVATE makeover_runner)
endif()
if(TARGET makeover)
  if(MAKEOVER_SANITIZE)
    set(monkey_runs "20261222:20000")
  else()
    set(monkey_runs "1:10000" "2:10000" "3:10000")
  endif()
  foreach(run ${monkey_runs})
    string(REPLACE ":" ";" parts ${run})
    list(GET parts 0 seed)
    list(GET parts 1 events)
    set(data ${CMAKE_BINARY_DIR}/test_output/monkey_${seed})
    add_test(NAME monkey.seed${seed}
             COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY
                     $<TARGET_FILE:makeover> --headless --host none --monkey ${events}
                     --seed ${seed} --data ${data})
    # A photo means the monkey found its way through both scenes to the showcase on its own.
    set_tests_properties(monkey.seed${seed} PROPERTIES TIMEOUT 1200
                         PASS_REGULAR_EXPRESSION "photos taken: [1-9]"
                         FAIL_REGULAR_EXPRESSION "FAILED|monkey died|Sanitizer|runtime error")
  endforeach()
  # With the desktop host the title's back key asks it to end the game; a monkey run notes that
  # and goes on. In the sanitizer build it is also the program starting a JVM with the leak
  # check on.
  add_test(NAME monkey.java_host_back_key
           COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY
                   $<TARGET_FILE:makeover> --headless --host java --monkey 6000 --seed 5
                   --data ${CMAKE_BINARY_DIR}/test_output/monkey_java)
  set_tests_properties(monkey.java_host_back_key PROPERTIES TIMEOUT 600
                       PASS_REGULAR_EXPRESSION "asked to end the game [1-9][0-9]* times; the run went on"
                       FAIL_REGULAR_EXPRESSION "FAILED|monkey died|Sanitizer|runtime error")
endif()
