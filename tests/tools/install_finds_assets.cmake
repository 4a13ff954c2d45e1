# `cmake --install` lays out a game that runs where it lands: the program in bin/, the video
# decoder module in lib/thirteen-doors (where the program looks for it when the walkthrough is
# first opened), its assets in share/thirteen-doors/assets, found from the program's own
# place. A symbol that only the installed copy holds proves the installed assets were read,
# not the source tree's.
#   cmake -DBUILD=... -DPREFIX=... -P install_finds_assets.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(program "${PREFIX}/bin/thirteen-doors")
set(assets "${PREFIX}/share/thirteen-doors/assets")
foreach(needed "${program}" "${PREFIX}/lib/thirteen-doors/libtd_ffmpeg_video.so"
               "${assets}/timelines/app.json" "${assets}/fonts" "${assets}/sounds")
  if(NOT EXISTS "${needed}")
    message(FATAL_ERROR "not installed: ${needed}")
  endif()
endforeach()
file(WRITE "${assets}/timelines/zz_installed_only.json"
     [=[{"symbols": [{"name": "InstalledOnly", "children": [{"rect": "#c03020ff", "width": 40, "height": 30}]}]}]=])
# From another folder, with nothing pointing the game at its assets.
file(MAKE_DIRECTORY "${PREFIX}/elsewhere")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=THIRTEEN_DOORS_ASSETS
                        "${program}" --render InstalledOnly shot.png
                WORKING_DIRECTORY "${PREFIX}/elsewhere"
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT EXISTS "${PREFIX}/elsewhere/shot.png")
  message(FATAL_ERROR "the installed game did not draw from its installed assets (${result}): ${errors}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
