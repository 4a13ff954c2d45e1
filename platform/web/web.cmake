# The browser build: the same engine and game on the web backend, compiled with emcc and
# linked against the libraries scripts/build-web-deps.sh built into TD_WEB_DEPS (never
# emscripten's downloaded ports). `make web` configures it; see the README.
set(TD_WEB_DEPS "" CACHE PATH "the prefix scripts/build-web-deps.sh installed into")
if(NOT EXISTS "${TD_WEB_DEPS}/.complete")
  message(FATAL_ERROR "TD_WEB_DEPS='${TD_WEB_DEPS}' holds no libraries: run scripts/build-web-deps.sh")
endif()

# Exceptions are caught in the game (broken assets, feeds that do not parse): native wasm
# exceptions cost the least.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

add_library(td_web_deps INTERFACE)
target_include_directories(td_web_deps SYSTEM INTERFACE "${TD_WEB_DEPS}/include"
                                                        "${TD_WEB_DEPS}/include/SDL2")
foreach(lib SDL2_ttf SDL2_image SDL2 freetype pugixml png16 z)
  target_link_libraries(td_web_deps INTERFACE "${TD_WEB_DEPS}/lib/lib${lib}.a")
endforeach()

td_sources(PLATFORM_API_SOURCES platform/*.cpp)
add_library(td_platform_api STATIC ${PLATFORM_API_SOURCES})
target_include_directories(td_platform_api PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(td_platform_api PUBLIC td_web_deps)

# The web backend draws with the SDL backend's canvas; what the browser does itself (the loop,
# sound, HTTP, links, video, the keyboard) is its own.
td_sources(WEB_PLATFORM_SOURCES platform/web/*.cpp platform/sdl/*.cpp)
list(FILTER WEB_PLATFORM_SOURCES EXCLUDE REGEX
     ".*/platform/sdl/(curl_http|ffmpeg_[a-z]+|sdl_audio|sdl_platform|sdl_system|sdl_video|sdl_rate_prompt)\\.cpp$")
add_library(td_platform STATIC ${WEB_PLATFORM_SOURCES})
target_link_libraries(td_platform PUBLIC td_platform_api)
target_include_directories(td_platform SYSTEM PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/third_party/nanosvg)

td_sources(ENGINE_SOURCES engine/*.cpp)
add_library(td_engine STATIC ${ENGINE_SOURCES})
target_link_libraries(td_engine PUBLIC td_platform_api)

td_sources(GAME_SOURCES app/*.cpp shell/*.cpp world/*.cpp props/*.cpp online/*.cpp)
list(FILTER GAME_SOURCES EXCLUDE REGEX ".*/app/([a-z]+_)?main\\.cpp$")
add_library(td_game STATIC ${GAME_SOURCES})
target_link_libraries(td_game PUBLIC td_engine)
# The page's files hold the assets at /assets.
target_compile_definitions(td_game PUBLIC TD_ASSET_DIR="/assets" TD_VERSION="${PROJECT_VERSION}")

# The page's program: emitted as .js + .wasm + .data, the page itself is web/index.html.
add_executable(thirteen-doors app/web_main.cpp)
target_link_libraries(thirteen-doors PRIVATE td_game td_platform)
set(TD_WEB_LINK_OPTIONS
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=ccall,HEAPU8
    -sMIN_WEBGL_VERSION=1
    "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets"
    "SHELL:--exclude-file *.txt")
target_link_options(thirteen-doors PRIVATE ${TD_WEB_LINK_OPTIONS})
set_target_properties(thirteen-doors PROPERTIES SUFFIX ".js")
set_property(TARGET thirteen-doors APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/assets)

# The scenario runner under Node.js: the headless backend and the driver on the same engine
# build, reading the real file system. Each scenario script runs with it through ctest, as the
# desktop build runs them with its program.
td_sources(NODE_SOURCES automation/*.cpp platform/headless/*.cpp)
add_executable(thirteen-doors-node app/node_main.cpp ${NODE_SOURCES})
target_link_libraries(thirteen-doors-node PRIVATE td_game td_platform)
# The wasm is compiled as it loads: the asynchronous way would fetch() a file path, which
# Node.js 18 and later refuse.
target_link_options(thirteen-doors-node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1
                    -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
                    -sEXIT_RUNTIME=1)
set_target_properties(thirteen-doors-node PROPERTIES SUFFIX ".js")
find_program(TD_NODE node)
enable_testing()
file(GLOB SCENARIO_SCRIPTS CONFIGURE_DEPENDS tests/scenarios/*.td)
foreach(script ${SCENARIO_SCRIPTS})
  get_filename_component(script_name ${script} NAME_WE)
  add_test(NAME node.scenario.${script_name}
           COMMAND ${TD_NODE} $<TARGET_FILE:thirteen-doors-node> --headless
                   --assets ${CMAKE_CURRENT_SOURCE_DIR}/assets --script ${script}
                   --screenshots ${CMAKE_CURRENT_BINARY_DIR}/screenshots)
endforeach()

# The page, its manifest, icons and service worker beside the program (web/make_page.cmake
# stamps the service worker with the build's file list and a version).
set(TD_PAGE_FILES index.html page.js sw.js manifest.webmanifest icon-192.png icon-512.png
                  make_page.cmake)
list(TRANSFORM TD_PAGE_FILES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/web/)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_CURRENT_SOURCE_DIR}/web -DOUT=${CMAKE_CURRENT_BINARY_DIR}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/web/make_page.cmake
  DEPENDS ${TD_PAGE_FILES} thirteen-doors
  VERBATIM)
add_custom_target(web_page ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/sw.js)
