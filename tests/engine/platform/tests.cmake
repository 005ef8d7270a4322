# The protocol cases on the desktop backend need a display: they run once more under Xvfb, where
# a desktop platform that cannot be made is a failure rather than a skip.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN AND TARGET test_engine_platform)
  add_test(NAME engine_platform_desktop_xvfb
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1200x24 -nolisten tcp"
                   $<TARGET_FILE:test_engine_platform> --gtest_filter=*/desktop)
  # No session bus here: without an address D-Bus would try to launch one.
  set(desktop_env "MAKEOVER_DESKTOP_REQUIRED=1" "SDL_AUDIODRIVER=dummy"
      "MESA_SHADER_CACHE_DISABLE=true"
      "DBUS_SESSION_BUS_ADDRESS=unix:path=${CMAKE_CURRENT_BINARY_DIR}/no-bus")
  # As in the window test: the X and GL drivers SDL loads and unloads again leave allocations
  # behind that the leak checker can no longer name, so only the sanitizers' other checks run.
  if(MAKEOVER_SANITIZE)
    list(APPEND desktop_env "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
  endif()
  set_tests_properties(engine_platform_desktop_xvfb PROPERTIES
                       TIMEOUT 120 ENVIRONMENT "${desktop_env}")
endif()
