# With no display to open a window on, the game says so and ends at once, instead of running
# unseen on SDL's offscreen driver; a driver named on purpose is still used as it is.
#   cmake -DPROGRAM=... -P no_display.cmake
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        --unset=SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "${PROGRAM}"
                TIMEOUT 20 RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result STREQUAL "1" OR NOT errors MATCHES "no display: set DISPLAY, or use --headless")
  message(FATAL_ERROR "without a display: exit '${result}', said: ${errors}")
endif()
