// GLSL ES 3.00 sources. Everything is premultiplied; filters that work on colours divide alpha out first.
#include "render/gfx/shaders.h"

namespace tw::gfx::shaders {

// These sources pair one vertex stage with interchangeable fragment stages through vTexCoord and
// vColour. The vertex stage maps target pixels to clip space, so x = 200 on a target 800 wide
// gives -0.5, and uFlipY sets the sign of y. The complete fragment stages multiply their result by
// vColour, which must be premultiplied for the output to stay so.
const char* const vertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;
layout(location = 2) in vec4 aColour;
uniform vec2 uTargetSize;
uniform float uFlipY;
out vec2 vTexCoord;
out vec4 vColour;
void main() {
    vec2 ndc = aPosition / uTargetSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, ndc.y * uFlipY, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColour = aColour;
}
)";

const char* const textured = R"(#version 300 es
precision highp float;
uniform sampler2D uInput;
in vec2 vTexCoord;
in vec4 vColour;
out vec4 fragColour;
void main() {
    fragColour = texture(uInput, vTexCoord) * vColour;
}
)";

const char* const inverseMask = R"(#version 300 es
precision highp float;
uniform sampler2D uInput;
uniform sampler2D uMask;
in vec2 vTexCoord;
in vec4 vColour;
out vec4 fragColour;
void main() {
    fragColour = texture(uInput, vTexCoord) * vColour * (1.0 - texture(uMask, vTexCoord).a);
}
)";

const char* const mask = R"(#version 300 es
precision highp float;
uniform sampler2D uInput;
uniform sampler2D uMask;
in vec2 vTexCoord;
in vec4 vColour;
out vec4 fragColour;
void main() {
    fragColour = texture(uInput, vTexCoord) * vColour * texture(uMask, vTexCoord).a;
}
)";

// The clamp comes before alpha is multiplied back in, so no colour exceeds its alpha.
const char* const colourMatrix = R"(#version 300 es
precision highp float;
uniform sampler2D uInput;
uniform mat4 uMatrix;
uniform vec4 uOffset;
in vec2 vTexCoord;
in vec4 vColour;
out vec4 fragColour;
void main() {
    vec4 p = texture(uInput, vTexCoord);
    vec4 c = p.a > 0.0 ? vec4(p.rgb / p.a, p.a) : vec4(0.0);
    vec4 r = clamp(uMatrix * c + uOffset, 0.0, 1.0);
    fragColour = vec4(r.rgb * r.a, r.a) * vColour;
}
)";

// The table is an 8 by 8 grid of 64 pixel tiles: blue picks the tile, red the column and green the
// row. Pure blue gives 63, tile (7, 7), texel (448, 448). Pixels below 0.99 alpha and empty cells
// keep their colour.
const char* const paletteLut = R"(#version 300 es
precision highp float;
precision highp int;
uniform sampler2D uInput;
uniform sampler2D uLut;
uniform sampler2D uMask;
uniform bool uHasMask;
in vec2 vTexCoord;
in vec4 vColour;
out vec4 fragColour;
void main() {
    vec4 p = texture(uInput, vTexCoord);
    vec4 c = p.a > 0.0 ? vec4(p.rgb / p.a, p.a) : vec4(0.0);
    ivec3 q = ivec3(floor(c.rgb * 63.0 + 0.5));
    vec4 cell = texelFetch(uLut, ivec2((q.b % 8) * 64 + q.r, (q.b / 8) * 64 + q.g), 0);
    vec4 result = c;
    if (c.a >= 0.99 && cell.a >= 0.004) {
        result = vec4(cell.rgb, c.a);
    }
    if (uHasMask) {
        result = mix(c, result, texture(uMask, vTexCoord).r);
    }
    fragColour = vec4(result.rgb * result.a, result.a) * vColour;
}
)";

// Has to come first because #version must open a shader. It has no main, so the filter's source
// supplies one.
const char* const filterPrelude = R"(#version 300 es
precision highp float;
uniform sampler2D uInput;
uniform vec2 uInputSize;
in vec2 vTexCoord;
in vec4 vColour;
out vec4 fragColour;
)";

} // namespace tw::gfx::shaders
