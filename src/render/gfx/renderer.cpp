// Executes draw lists with a handful of GLES 3.0 programs over one streamed vertex buffer.
#include "render/gfx/renderer.h"

#include "render/gfx/shaders.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tw::gfx {

// Turns a scene tree into GL calls. The render functions choose and clear a target, have
// buildDrawList flatten the tree for that target's size, and pass the list to execute, which
// uploads its geometry once and runs the commands in order. Programs pair the one vertex stage
// with different fragment stages; those for shader filters are built on first use and kept. Layer
// textures are shared state too: commands refer to them by index, and a layer has to be filled
// before a later command samples it. All of this needs the context to be current.
struct Renderer::Program {
    GLuint name = 0;
    std::map<std::string, GLint> locations;

    Program(const char* vertexSource, const std::string& fragmentSource) {
        const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
        GLuint fragment = 0;
        // A constructor that throws never gets its destructor run, so the vertex shader has to be
        // released by hand when the fragment stage fails to compile.
        try {
            fragment = compile(GL_FRAGMENT_SHADER, fragmentSource.c_str());
        } catch (...) {
            glDeleteShader(vertex);
            throw;
        }
        name = glCreateProgram();
        glAttachShader(name, vertex);
        glAttachShader(name, fragment);
        glLinkProgram(name);
        // The program keeps attached shaders alive, so deleting them here only marks them to go
        // with it. Doing it before the link check covers the failing path as well.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        GLint linked = 0;
        glGetProgramiv(name, GL_LINK_STATUS, &linked);
        if (!linked) {
            char log[1024] = {};
            glGetProgramInfoLog(name, sizeof log, nullptr, log);
            glDeleteProgram(name);
            throw std::runtime_error(std::string("shader program failed to link: ") + log);
        }
    }
    ~Program() { glDeleteProgram(name); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    static GLuint compile(GLenum type, const char* source) {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        GLint compiled = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (!compiled) {
            char log[1024] = {};
            glGetShaderInfoLog(shader, sizeof log, nullptr, log);
            glDeleteShader(shader);
            throw std::runtime_error(std::string("shader failed to compile: ") + log);
        }
        return shader;
    }

    // Looks a uniform up once per program and remembers the answer, including -1 for a name the
    // linked program doesn't use. GL ignores values set at -1, so callers may set uniforms that a
    // given shader lacks or that were optimised away.
    GLint location(const std::string& uniform) {
        const auto found = locations.find(uniform);
        if (found != locations.end()) {
            return found->second;
        }
        const GLint l = glGetUniformLocation(name, uniform.c_str());
        locations.emplace(uniform, l);
        return l;
    }
};

// The programs come first: if one fails to build, no buffer or vertex array has been created yet,
// and the unique_ptrs release the programs already made.
Renderer::Renderer(GlContext& context) : context_(context) {
    textured_ = std::make_unique<Program>(shaders::vertex, shaders::textured);
    inverseMask_ = std::make_unique<Program>(shaders::vertex, shaders::inverseMask);
    mask_ = std::make_unique<Program>(shaders::vertex, shaders::mask);
    colourMatrix_ = std::make_unique<Program>(shaders::vertex, shaders::colourMatrix);
    paletteLut_ = std::make_unique<Program>(shaders::vertex, shaders::paletteLut);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array records this index buffer binding, which is why execute binds only the
    // vertex array to get it back. The GL_ARRAY_BUFFER binding isn't recorded; each attribute
    // pointer below captures the buffer bound when it is set.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // Eight floats make 32 bytes a vertex, with position at byte 0, texture coordinates at 8 and
    // colour at 16. The attribute numbers 0, 1 and 2 must agree with the inputs of the shared
    // vertex shader.
    constexpr GLsizei stride = sizeof(DrawVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(DrawVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(DrawVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(DrawVertex, r)));
    glBindVertexArray(0);
}

// The programs and layer textures are members, so they are destroyed after this body; the context
// has to stay current until that is done too.
Renderer::~Renderer() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

namespace {

// Takes straight alpha but clears to a premultiplied colour, as the blending in execute expects.
// For 0xff000080, alpha is 128/255, about 0.5, and red is cleared to that same 0.5 rather than 1.
void clearTo(Rgba colour) {
    const float a = static_cast<float>(colour & 0xff) / 255.0f;
    glClearColor(static_cast<float>((colour >> 24) & 0xff) / 255.0f * a,
                 static_cast<float>((colour >> 16) & 0xff) / 255.0f * a,
                 static_cast<float>((colour >> 8) & 0xff) / 255.0f * a, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void bindTexture(int unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

} // namespace

void Renderer::render(const Node& root, std::optional<Rgba> clear, const Transform& rootToTarget) {
    const int width = context_.drawableWidth();
    const int height = context_.drawableHeight();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    if (clear) {
        clearTo(*clear);
    }
    // The window's rows count upwards in GL while draw lists count downwards, hence the flip;
    // render textures are drawn without it.
    execute(buildDrawList(root, width, height, rootToTarget), 0, true);
}

void Renderer::render(const Node& root, RenderTexture& target, std::optional<Rgba> clear,
                      const Transform& rootToTarget) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    glViewport(0, 0, target.width(), target.height());
    if (clear) {
        clearTo(*clear);
    }
    execute(buildDrawList(root, target.width(), target.height(), rootToTarget), target.framebuffer(), false);
}

namespace {

// Doubles from 1 until the size is reached: 192 gives 256, 256 stays 256, and zero or less gives
// 1.
int powerOfTwoAtLeast(int size) {
    int power = 1;
    while (power < size) {
        power *= 2;
    }
    return power;
}

} // namespace

void Renderer::renderExact(const Node& root, RenderTexture& target, const Transform& rootToTarget) {
    // The viewport may reach past the texture; what lies beyond is not drawn.
    const int width = powerOfTwoAtLeast(target.width());
    const int height = powerOfTwoAtLeast(target.height());
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    glViewport(0, 0, width, height);
    clearTo(0x00000000);
    // The list is built for the enlarged size, the same as the viewport, so one unit stays one
    // pixel. A 300 x 100 texture is drawn as the top-left part of a 512 x 128 target.
    execute(buildDrawList(root, width, height, rootToTarget), target.framebuffer(), false);
}

std::unique_ptr<RenderTexture> Renderer::renderToTexture(const Node& node, Vec2* origin) {
    const auto bounds = drawingBounds(node);
    if (!bounds) {
        return nullptr;
    }
    // The edges are rounded to whole pixels separately, and the width is their difference, so a
    // fractional position can't cut off the last column. A left edge of -1 and a right edge of 10
    // give 11 pixels, and the translation below moves -1 to 0.
    const double x0 = floorPixel(bounds->x);
    const double y0 = floorPixel(bounds->y);
    const int width = ceilPixel(bounds->x + bounds->width) - static_cast<int>(x0);
    const int height = ceilPixel(bounds->y + bounds->height) - static_cast<int>(y0);
    auto target = std::make_unique<RenderTexture>(width, height);
    render(node, *target, 0x00000000, Transform::translation(-x0, -y0));
    if (origin) {
        *origin = {x0, y0};
    }
    return target;
}

// Reads the default framebuffer, so it belongs between drawing and swapBuffers: after a swap the
// back buffer's contents are no longer defined.
Image Renderer::readPixels() const {
    return readFramebuffer(0, context_.drawableWidth(), context_.drawableHeight(), true);
}

// Returns the texture for a layer index, reusing the one there if its size matches exactly and
// replacing it otherwise. Its old contents remain on reuse, so callers clear it. Growing the
// vector moves only the pointers, so references to other layers stay valid.
RenderTexture& Renderer::layer(int index, int width, int height) {
    if (static_cast<std::size_t>(index) >= layers_.size()) {
        layers_.resize(index + 1);
    }
    auto& slot = layers_[index];
    if (!slot || slot->width() != width || slot->height() != height) {
        slot = std::make_unique<RenderTexture>(width, height);
    }
    return *slot;
}

// Blitted rather than drawn, so the pixels arrive exactly; the window's rows run bottom to top, so its copy is
// turned the right way up on the way.
void Renderer::copyBackdrop(const DrawCommand& command, std::uint32_t source, int sourceWidth, int sourceHeight,
                            bool sourceFlipped) {
    RenderTexture& backdrop = layer(command.layer, command.width, command.height);
    glBindFramebuffer(GL_FRAMEBUFFER, backdrop.framebuffer());
    glViewport(0, 0, command.width, command.height);
    clearTo(0x00000000);
    // Clips the wanted rectangle to the source. With x = -3 and width 10 on a source 100 wide, x0
    // is 0 and x1 is 7, which land at columns 3 to 10 of the layer; columns 0 to 2 keep the
    // transparent clear.
    const int x0 = std::max(command.x, 0);
    const int y0 = std::max(command.y, 0);
    const int x1 = std::min(command.x + command.width, sourceWidth);
    const int y1 = std::min(command.y + command.height, sourceHeight);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, backdrop.framebuffer());
    const int dx0 = x0 - command.x;
    const int dx1 = x1 - command.x;
    const int dy0 = y0 - command.y;
    const int dy1 = y1 - command.y;
    if (sourceFlipped) {
        // Source rows are counted from the bottom here, and the swapped destination rows turn the
        // copy over. In a window 192 high, y from 10 to 30 reads GL rows 162 to 182, with row 182
        // going to the layer's top.
        glBlitFramebuffer(x0, sourceHeight - y1, x1, sourceHeight - y0, dx0, dy1, dx1, dy0, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    } else {
        glBlitFramebuffer(x0, y0, x1, y1, dx0, dy0, dx1, dy1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
}

// Keyed by the source text, so filters with the same source share one program and differ only in
// the uniforms set at each draw.
Renderer::Program& Renderer::shaderFilterProgram(const ShaderFilter& filter) {
    auto& program = shaderFilters_[filter.fragmentSource];
    if (!program) {
        try {
            program = std::make_unique<Program>(shaders::vertex, shaders::filterPrelude + filter.fragmentSource);
        } catch (...) {
            // The lookup above has already inserted an empty entry; removing it keeps only built
            // programs in the map, and a later call compiles again.
            shaderFilters_.erase(filter.fragmentSource);
            throw;
        }
    }
    return *program;
}

// A filter settles the choice by itself; the mask arguments matter only when there is none.
Renderer::Program& Renderer::programFor(const Filter* filter, int maskLayer, bool maskInverse) {
    if (!filter) {
        if (maskLayer < 0) {
            return *textured_;
        }
        return maskInverse ? *inverseMask_ : *mask_;
    }
    if (std::holds_alternative<ColourMatrixFilter>(*filter)) {
        return *colourMatrix_;
    }
    if (std::holds_alternative<PaletteLutFilter>(*filter)) {
        return *paletteLut_;
    }
    return shaderFilterProgram(std::get<ShaderFilter>(*filter));
}

// Leaves the outermost target as it finds it, without clearing, so callers clear first if they
// want to. The list's target size becomes the viewport, and its begin and end commands must pair
// up, since they push and pop the target stack.
void Renderer::execute(const DrawList& list, std::uint32_t framebuffer, bool flipY) {
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(DrawVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // Colours are already multiplied by alpha, so the source is added unscaled; scaling by source
    // alpha would darken translucent edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    // A scissor left on by other code would limit the layer clears and the backdrop blits as well
    // as the triangles.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);

    struct Target {
        GLuint framebuffer;
        int width;
        int height;
        float flipY;
    };
    // The last entry is the target being drawn into. Only the outermost can be flipped, as layers
    // are pushed with 1.0.
    std::vector<Target> targets{{framebuffer, list.targetWidth, list.targetHeight, flipY ? -1.0f : 1.0f}};
    const auto bind = [](const Target& target) {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, target.width, target.height);
    };
    bind(targets.back());

    for (const DrawCommand& command : list.commands) {
        if (command.kind == DrawCommandKind::beginLayer) {
            RenderTexture& target = layer(command.layer, command.width, command.height);
            targets.push_back({target.framebuffer(), command.width, command.height, 1.0f});
            bind(targets.back());
            clearTo(0x00000000);
            continue;
        }
        if (command.kind == DrawCommandKind::endLayer) {
            targets.pop_back();
            bind(targets.back());
            continue;
        }
        if (command.kind == DrawCommandKind::copyBackdrop) {
            copyBackdrop(command, targets.back().framebuffer, targets.back().width, targets.back().height,
                         targets.back().flipY < 0);
            // The copy leaves the framebuffer binding and viewport on the backdrop layer, so
            // drawing has to be pointed back at the current target.
            bind(targets.back());
            continue;
        }
        Program& program = programFor(command.filter, command.maskLayer, command.maskInverse);
        glUseProgram(program.name);
        glUniform2f(program.location("uTargetSize"), static_cast<float>(targets.back().width),
                    static_cast<float>(targets.back().height));
        glUniform1f(program.location("uFlipY"), targets.back().flipY);
        const Texture& input = command.texture ? *command.texture : *layers_[command.sourceLayer]->texture();
        bindTexture(0, input.glName());
        glUniform1i(program.location("uInput"), 0);
        if (command.maskLayer >= 0) {
            bindTexture(1, layers_[command.maskLayer]->texture()->glName());
            glUniform1i(program.location("uMask"), 1);
        }
        if (command.filter) {
            if (const auto* matrix = std::get_if<ColourMatrixFilter>(command.filter)) {
                float columns[16];
                float offset[4];
                for (int row = 0; row < 4; ++row) {
                    for (int column = 0; column < 4; ++column) {
                        // The filter stores rows of five while GL is given columns of four: row 0,
                        // column 3 moves from index 3 to 12. The fifth entry of each row, index 9
                        // for row 1, goes into the offset instead.
                        columns[column * 4 + row] = matrix->matrix[row * 5 + column];
                    }
                    offset[row] = matrix->matrix[row * 5 + 4];
                }
                glUniformMatrix4fv(program.location("uMatrix"), 1, GL_FALSE, columns);
                glUniform4fv(program.location("uOffset"), 1, offset);
            } else if (const auto* lut = std::get_if<PaletteLutFilter>(command.filter)) {
                bindTexture(2, lut->lut->glName());
                glUniform1i(program.location("uLut"), 2);
                // Set on every draw because a program keeps its uniform values; a draw without a
                // mask would otherwise inherit the 1 from an earlier one.
                glUniform1i(program.location("uHasMask"), lut->mask ? 1 : 0);
                if (lut->mask) {
                    bindTexture(1, lut->mask->glName());
                    glUniform1i(program.location("uMask"), 1);
                }
            } else if (const auto* shader = std::get_if<ShaderFilter>(command.filter)) {
                glUniform2f(program.location("uInputSize"), static_cast<float>(input.width()),
                            static_cast<float>(input.height()));
                // Units 0-2 hold the input, a mask and a lookup table or the backdrop; a filter's own textures
                // follow.
                if (command.backdropLayer >= 0) {
                    bindTexture(2, layers_[command.backdropLayer]->texture()->glName());
                    glUniform1i(program.location("uBackdrop"), 2);
                }
                int unit = 3;
                for (const auto& [sampler, texture] : shader->textures) {
                    bindTexture(unit, texture->glName());
                    glUniform1i(program.location(sampler), unit);
                    ++unit;
                }
                for (const auto& [uniform, values] : shader->uniforms) {
                    const GLint l = program.location(uniform);
                    // The count of values picks the GL call, which must match the type the shader
                    // declares: three values need a vec3. An empty list or more than four values
                    // throws.
                    switch (values.size()) {
                    case 1:
                        glUniform1fv(l, 1, values.data());
                        break;
                    case 2:
                        glUniform2fv(l, 1, values.data());
                        break;
                    case 3:
                        glUniform3fv(l, 1, values.data());
                        break;
                    case 4:
                        glUniform4fv(l, 1, values.data());
                        break;
                    default:
                        throw std::invalid_argument("shader filter uniform " + uniform + " needs 1 to 4 values");
                    }
                }
            }
        }
        // With an index buffer bound, the last argument is a byte offset, not a pointer. Indices
        // are four bytes each, so firstIndex 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(command.firstIndex) * 4));
    }
    glBindVertexArray(0);
    // Layers beyond what this list used go: one large drawing (a room's sprite sheet is drawn through dozens of
    // sheet-wide layers) would otherwise keep its textures for as long as the renderer lives.
    if (layers_.size() > static_cast<std::size_t>(list.layerCount)) {
        layers_.resize(static_cast<std::size_t>(list.layerCount));
    }
}

} // namespace tw::gfx
