# The title screen through the makeover program: a tap on the sound button, read off the event log.
if(TARGET makeover)
  set(title_dir ${CMAKE_CURRENT_LIST_DIR})
  add_test(NAME title_script_sound_tap
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:makeover>
                   -DSCRIPT=${title_dir}/sound_tap.script
                   -DOUT=${CMAKE_BINARY_DIR}/test_output/title_sound_tap
                   "-DEXPECT=\"type\":\"effect\",\"file\":\"Click_1.mp3\",\"loop\":false@@\"type\":\"music\",\"op\":\"pause\"@@\"text\":\"x==>384.000000,y==>70.000000\""
                   -P ${title_dir}/expect_events.cmake)
endif()
