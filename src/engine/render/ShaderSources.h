#pragma once
// The renderer's shader sources, embedded at build time from src/engine/render/shaders/
// (cmake/EmbedShaders.cmake). A program's source is kPrelude (the target's version and precision
// lines) followed by the stage's body.

namespace Engine::Shaders {

extern const char* const kPrelude;
extern const char* const kLitVert;
extern const char* const kLitFrag;
extern const char* const kUnlitVert;
extern const char* const kUnlitFrag;
extern const char* const kUiVert;
extern const char* const kUiFrag;

}  // namespace Engine::Shaders
