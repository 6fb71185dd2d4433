# The renderer's shaders: one source per stage in src/engine/render/shaders/, with the version and
# precision lines of the target put before it: GLSL 3.30 core on the desktop, GLSL ES 3.00 (WebGL2)
# in the browser. Included for its settings by the build and by EmbedShaders.cmake and
# CheckShaders.cmake (cmake -P).
set(VELMORA_SHADER_DIR ${CMAKE_CURRENT_LIST_DIR}/../src/engine/render/shaders)
set(VELMORA_SHADER_PRELUDE_DESKTOP "#version 330 core\nprecision mediump float;\n")
set(VELMORA_SHADER_PRELUDE_WEB "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n")
