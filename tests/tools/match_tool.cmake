# The files a generator under tools/ makes are exactly the committed ones: nobody edited them
# by hand, and the game's rows and the assets agree. TOOL writes into OUT; MADE and COMMITTED
# are lists of globs, MADE under OUT (what the tool makes) and COMMITTED under ASSETS (what is
# committed as its output); every file of either must be in the other, byte for byte.
#   cmake -DNAME=locks -DTOOL=... -DOUT=... -DASSETS=... "-DMADE=art/*.svg;timelines/*.json"
#         "-DCOMMITTED=art/lock*.svg;timelines/locks.json" -P match_tool.cmake
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${TOOL}" "${OUT}" RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NAME} failed: ${result}")
endif()
list(TRANSFORM MADE PREPEND "${OUT}/")
list(TRANSFORM COMMITTED PREPEND "${ASSETS}/")
file(GLOB made RELATIVE "${OUT}" ${MADE})
file(GLOB committed RELATIVE "${ASSETS}" ${COMMITTED})
foreach(file ${committed})
  if(NOT EXISTS "${OUT}/${file}")
    message(FATAL_ERROR "${file} is committed but tools/${NAME} no longer makes it")
  endif()
endforeach()
foreach(file ${made})
  if(NOT EXISTS "${ASSETS}/${file}")
    message(FATAL_ERROR "tools/${NAME} makes ${file}, which is not committed")
  endif()
  file(SHA256 "${ASSETS}/${file}" want)
  file(SHA256 "${OUT}/${file}" got)
  if(NOT want STREQUAL got)
    message(FATAL_ERROR "${file} differs from what tools/${NAME} makes")
  endif()
endforeach()
