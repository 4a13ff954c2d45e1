# Puts the page beside the program the browser build linked: cmake -DSRC=web -DOUT=build-web
# -P make_page.cmake. The service worker gets the list of the files it keeps and their hash
# as its version, so a new build replaces what an installed copy holds.
set(page_files index.html page.js manifest.webmanifest icon-192.png icon-512.png)
set(built_files thirteen-doors.js thirteen-doors.wasm thirteen-doors.data)
foreach(f ${page_files})
  configure_file(${SRC}/${f} ${OUT}/${f} COPYONLY)
endforeach()
set(hashes "")
set(listed "'./'")
foreach(f ${page_files} ${built_files})
  file(SHA256 ${OUT}/${f} h)
  string(APPEND hashes "${h}")
  string(APPEND listed ", './${f}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 TD_VERSION)
set(TD_FILES "${listed}")
configure_file(${SRC}/sw.js ${OUT}/sw.js @ONLY)
