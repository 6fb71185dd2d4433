cmake_minimum_required(VERSION 3.25)
# cmake -DSRC=<src folder> -P CheckLayers.cmake: fails when an include crosses the layering.
# Every module shares one include root, so the compiler alone lets engine code include game headers
# and lets a header pull in a library only its module links (GL and stb headers sit on the default
# path). Includes may point down only, and SDL, GL, stb, Bullet, Recast/Detour and libnotify headers appear only
# in the .cpp files of the modules that link them (and in BulletWorld.h, the physics module's own).

# Folders each folder of src/ may include from, besides its own.
set(uses_engine/core "")
set(uses_engine/data "engine/core")
set(uses_engine/platform "engine/core;engine/data")
set(uses_engine/physics "engine/core;engine/data")
set(uses_engine/navigation "engine/core;engine/data;engine/physics")
set(uses_engine/animation "engine/core")
set(uses_engine/render "engine/core;engine/data;engine/platform")
set(uses_engine/ui "engine/core;engine/data;engine/platform;engine/render")
set(uses_engine/services "engine/core;engine/data;engine/platform;engine/render;engine/ui")

# The framework's folders in floors, lowest first, read as the game's are below.
set(framework_floors
  "helpers"
  "safearea,time,loadscreens,widgets,devices,timers"
  "ui,pools"
  "audio,camera,scenes")

# The game's folders in floors, lowest first; a folder may include its own floor and the ones below.
# The save and the tuning; the hub's channels (state/); the input; the actors of a level (the creature,
# the guards, the level objects and their looks, which know one another); the flow that drives a level;
# the screens and services around it; the tools that play or check the game.
set(game_floors
  "utils,localization,save"
  "model,devices,wallet"
  "state"
  "input"
  "animation,player,enemies,weapons,level,view,money,feel,camera"
  "flow"
  "screens,hud,menus,ads,analytics,audio"
  "autoplay,levelcheck,app")
# floors(LAYER BELOW FLOORS...): uses_LAYER/FOLDER for each folder of each floor.
macro(floors layer below)
  set(reach "${below}")
  foreach(floor ${ARGN})
    string(REPLACE "," ";" members "${floor}")
    foreach(member ${members})
      list(APPEND reach "${layer}/${member}")
    endforeach()
    foreach(member ${members})
      set(uses_${layer}/${member} "${reach}")
    endforeach()
  endforeach()
endmacro()
floors(framework "engine" ${framework_floors})
floors(game "engine;framework" ${game_floors})
set(uses_app "engine;framework;game")
set(uses_tools "engine;framework;game")

# Third-party headers and the folders that may include them.
set(libraries SDL EPOXY STB BULLET RECAST NOTIFY)
set(SDL_pattern "^SDL")
set(SDL_owners "engine/platform;engine/services")  # services: the gamepad rumble
set(EPOXY_pattern "^epoxy/")
set(EPOXY_owners "engine/platform;engine/render;engine/ui")
set(STB_pattern "^stb/")
set(STB_owners "engine/platform;engine/ui")
set(BULLET_pattern "^(bt[A-Z]|LinearMath/|BulletCollision/|BulletDynamics/)")
set(BULLET_owners "engine/physics")
set(RECAST_pattern "^(Recast|Detour)")
set(RECAST_owners "engine/navigation")
set(NOTIFY_pattern "^libnotify/")
set(NOTIFY_owners "engine/services")
set(internal_headers "engine/physics/BulletWorld.h")

function(folder_of rel out)
  if(rel MATCHES "^(engine|framework|game)/[^/]+/")
    string(REGEX MATCH "^(engine|framework|game)/[^/]+" folder "${rel}")
  else()
    string(REGEX MATCH "^[^/]+" folder "${rel}")
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

function(within folder list out)
  set(${out} FALSE PARENT_SCOPE)
  foreach(allowed ${list})
    if(folder STREQUAL allowed OR folder MATCHES "^${allowed}/")
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(faults "")
foreach(rel ${files})
  folder_of(${rel} folder)
  if(NOT DEFINED uses_${folder})
    if(folder MATCHES "^(framework|game)/")
      string(APPEND faults "  src/${rel}: ${folder} is in none of the floors (cmake/CheckLayers.cmake)\n")
    endif()
    continue()
  endif()
  file(STRINGS ${SRC}/${rel} includes REGEX "^#include [<\"]")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include [<\"]([^>\"]+)[>\"].*" "\\1" target "${line}")
    if(line MATCHES "^#include \"")
      folder_of(${target} target_folder)
      if(target_folder STREQUAL folder OR NOT DEFINED uses_${target_folder})
        continue()
      endif()
      within(${target_folder} "${uses_${folder}}" ok)
      if(NOT ok)
        string(APPEND faults "  src/${rel}: includes ${target} (${folder} may not use ${target_folder})\n")
      endif()
      continue()
    endif()
    foreach(lib ${libraries})
      if(target MATCHES "${${lib}_pattern}")
        within(${folder} "${${lib}_owners}" ok)
        if(NOT ok)
          string(APPEND faults "  src/${rel}: includes <${target}>, which only ${${lib}_owners} may use\n")
        elseif(rel MATCHES "\\.h$" AND NOT rel IN_LIST internal_headers)
          string(APPEND faults "  src/${rel}: a header includes <${target}>; keep it in the .cpp files\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that cross the layering:\n${faults}")
endif()
