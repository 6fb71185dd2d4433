# Installs the built game into a fresh prefix and starts the installed program headless, from
# another folder and without $VELMORA_ASSETS: it must find its own installed assets.
#   cmake -DBUILD=<build dir> -DPREFIX=<temporary prefix> -P InstallTest.cmake
if(NOT BUILD OR NOT PREFIX)
  message(FATAL_ERROR "usage: cmake -DBUILD=<build dir> -DPREFIX=<temporary prefix> -P InstallTest.cmake")
endif()
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}" OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install into ${PREFIX} failed: ${status}")
endif()
foreach(f bin/velmora share/velmora/assets/scenes/scenes.json share/velmora/assets/localization/strings.json
          share/applications/velmora.desktop share/icons/hicolor/256x256/apps/velmora.png)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "the installation has no ${f}")
  endif()
endforeach()

# A scene only the installed copy lists: found only if the program reads its installed assets.
file(READ "${PREFIX}/share/velmora/assets/scenes/scenes.json" scenes)
string(REGEX REPLACE "\"]}" "\", \"InstallProbe\"]}" scenes "${scenes}")
file(WRITE "${PREFIX}/share/velmora/assets/scenes/scenes.json" "${scenes}")
file(WRITE "${PREFIX}/share/velmora/assets/scenes/InstallProbe.json"
  "{\"objects\": [{\"name\": \"Language\", \"components\": [{\"type\": \"Language\"}]}]}\n")

set(run ${CMAKE_COMMAND} -E env --unset=VELMORA_ASSETS --unset=LANGUAGE --unset=LC_ALL --unset=LC_MESSAGES)
execute_process(COMMAND ${run} "${PREFIX}/bin/velmora" --headless --scene InstallProbe --frames 5 --data-dir "${PREFIX}/data"
  WORKING_DIRECTORY "${PREFIX}" RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed game did not run: exit ${status}\n${err}")
endif()

# And the game itself, in Turkish.
execute_process(COMMAND ${run} LANG=tr_TR.UTF-8 "${PREFIX}/bin/velmora" --headless --scene GameScene --frames 10 --fixed-dt 0.02
  --data-dir "${PREFIX}/data" --dump-state "${PREFIX}/state.json" WORKING_DIRECTORY "${PREFIX}" RESULT_VARIABLE status ERROR_VARIABLE err)
file(READ "${PREFIX}/state.json" state)
if(NOT status EQUAL 0 OR NOT state MATCHES "\"Gözdağı\"")
  message(FATAL_ERROR "the installed game's Turkish run: exit ${status}, no Turkish upgrade label in its dump\n${err}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
