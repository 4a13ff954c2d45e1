# The sounds in assets/ are exactly what tools/synth makes: nobody edited a WAV by hand, and
# the synthesiser is still deterministic.
#   cmake -DSYNTH=... -DSOUNDS=... -DOUT=... -P sounds_match_synth.cmake
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${SYNTH}" "${OUT}" RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "synth failed: ${result}")
endif()
file(GLOB committed "${SOUNDS}/*.wav")
foreach(wav ${committed})
  get_filename_component(name "${wav}" NAME)
  file(SHA256 "${wav}" want)
  file(SHA256 "${OUT}/${name}" got)
  if(NOT want STREQUAL got)
    message(FATAL_ERROR "${name} differs from what tools/synth makes")
  endif()
endforeach()
