# The whole game in one run of the makeover program, read off the event log: title, make-up, every
# dress-up category with a tint, the showcase's photo and share into the one file, home, play again.
if(TARGET makeover)
  set(dressup_dir ${CMAKE_CURRENT_LIST_DIR})
  set(dressup_expect
      "\"scene\",\"name\":\"Ozi_DressUp\""
      "\"file\":\"Hair_Sound.mp3\""
      "Slide Method Value St =====  4\\.[0-9]+"
      "\"file\":\"Dress_Sound.mp3\""
      "\"file\":\"Necklace_Sound.mp3\""
      "\"file\":\"Earring_Sound.mp3\""
      "\"file\":\"Flower_Sound.mp3\""
      "\"file\":\"Flower_Sound.mp3\""
      "\"file\":\"Shoes_Sound.mp3\""
      "\"file\":\"Camera.mp3\""
      "\"type\":\"file\",\"op\":\"write\",\"path\":\"Image_Save.png\""
      "\"file\":\"Click_2.mp3\""
      "\"type\":\"file\",\"op\":\"write\",\"path\":\"Image_Save.png\""
      "\"transition\",\"to\":\"HelloWorld\",\"duration\":0.5"
      "\"scene\",\"name\":\"HelloWorld\""
      "\"scene\",\"name\":\"Ozi_MakeUp\"")
  list(JOIN dressup_expect "@@" dressup_expect)
  add_test(NAME dressup_script_whole_loop
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:makeover>
                   -DSCRIPT=${dressup_dir}/whole_loop.script
                   -DOUT=${CMAKE_BINARY_DIR}/test_output/dressup_whole_loop
                   "-DEXPECT=${dressup_expect}"
                   -P ${dressup_dir}/../title/expect_events.cmake)
endif()
