// GLSL ES 3.00 sources of the built-in programs.
#pragma once

namespace tw::gfx::shaders {

extern const char* const vertex;
extern const char* const textured;
extern const char* const inverseMask;
extern const char* const mask;
extern const char* const colourMatrix;
extern const char* const paletteLut;
/// Put in front of a ShaderFilter's fragment source.
extern const char* const filterPrelude;

} // namespace tw::gfx::shaders
