#pragma once
// Shader helpers shared by the scene and UI renderers. Ids are GL names; no GL header here.

namespace Engine::GL {

// Compiles and links a program from shader bodies (the target's version and precision lines are
// prepended, so the same bodies serve desktop GL 3.3 and WebGL2). Returns 0 and logs the compiler's message on failure.
unsigned CompileProgram(const char* name, const char* vertexBody, const char* fragmentBody);

}  // namespace Engine::GL
