# The browser build's program and page: build-web/site/ holds index.html, velmora.js/.wasm, the packed
# assets (velmora.data), the manifest, the icons and the service worker.
set(site ${CMAKE_BINARY_DIR}/site)
add_executable(velmora ${PROJECT_SOURCE_DIR}/src/app/web/WebMain.cpp)
target_link_libraries(velmora PRIVATE velmora_app CLI11::CLI11)
set_target_properties(velmora PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX .js)
file(WRITE ${CMAKE_BINARY_DIR}/sdl-library-helpers.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set(font_dir /usr/share/fonts/truetype/dejavu)
target_link_options(velmora PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -sMODULARIZE=0 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=[FS,ccall,cwrap,UTF8ToString,callMain]
  --use-preload-cache=0
  # SDL's audio, built outside Emscripten's own ports, calls these library helpers (named in a file:
  # their names start with '$', which the shell would take).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl-library-helpers.json
  # The page's calls into the game (web/page/velmora-page.js); they live in static libraries, which
  # the linker would otherwise leave out.
  -sEXPORTED_FUNCTIONS=[_main,_velmora_state_dump,_velmora_page_resized,_velmora_page_safe_area,_velmora_page_visible,_velmora_run_frames,_velmora_heap_in_use,_velmora_page_poll_notifications]
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/examples@/examples"
  "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
  "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/* ${PROJECT_SOURCE_DIR}/examples/*)
set_property(TARGET velmora APPEND PROPERTY LINK_DEPENDS ${packed})

# The page's own files and the icons (drawn by web/icons.sh) beside the program, then the service
# worker that caches them all.
file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/page/* ${PROJECT_SOURCE_DIR}/web/icons/*.png)
set(sw_template ${PROJECT_SOURCE_DIR}/web/site-templates/service-worker.js.in)
add_custom_target(site ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} ${site}/
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/packaging/velmora.png ${site}/icon-256.png
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${sw_template} -P ${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake
  DEPENDS ${page_files} ${sw_template} velmora
  COMMENT "Laying out the site in ${site}")
