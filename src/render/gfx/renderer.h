// The GL backend: runs draw lists against the window's framebuffer or a render texture, and reads pixels back.
#pragma once

#include "render/gfx/draw_list.h"
#include "render/gfx/gl_context.h"
#include "render/gfx/image.h"
#include "render/gfx/scene.h"
#include "render/gfx/texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tw::gfx {

/// Straight-alpha 0xRRGGBBAA.
using Rgba = std::uint32_t;

class Renderer {
public:
    /// The context must stay current while the renderer lives. Throws when a built-in program fails to build.
    explicit Renderer(GlContext& context);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws the tree into the window, cleared first when a colour is given.
    void render(const Node& root, std::optional<Rgba> clear = 0x000000ff, const Transform& rootToTarget = {});
    /// Draws the tree into a texture.
    void render(const Node& root, RenderTexture& target, std::optional<Rgba> clear = 0x00000000,
                const Transform& rootToTarget = {});
    /// Draws the tree into a texture cleared transparent, as into the top-left of a power-of-two target, so that
    /// pixel positions reach the GPU's coordinates without rounding and an edge or texel boundary on a pixel
    /// centre falls the same way wherever it lies; bakes rely on that to match drawing in place.
    void renderExact(const Node& root, RenderTexture& target, const Transform& rootToTarget);
    void execute(const DrawList& list, std::uint32_t framebuffer, bool flipY);

    /// Draws a node once into a new texture just covering its drawing; `origin` receives the texture's
    /// top-left in the node's parent space. Nothing when it draws nothing.
    std::unique_ptr<RenderTexture> renderToTexture(const Node& node, Vec2* origin = nullptr);

    /// The window's pixels, straight alpha, rows top to bottom.
    Image readPixels() const;

private:
    struct Program;
    Program& programFor(const Filter* filter, int maskLayer, bool maskInverse);
    Program& shaderFilterProgram(const ShaderFilter& filter);
    RenderTexture& layer(int index, int width, int height);
    void copyBackdrop(const DrawCommand& command, std::uint32_t source, int sourceWidth, int sourceHeight,
                      bool sourceFlipped);

    GlContext& context_;
    std::uint32_t vertexArray_ = 0;
    std::uint32_t vertexBuffer_ = 0;
    std::uint32_t indexBuffer_ = 0;
    std::unique_ptr<Program> textured_;
    std::unique_ptr<Program> inverseMask_;
    std::unique_ptr<Program> mask_;
    std::unique_ptr<Program> colourMatrix_;
    std::unique_ptr<Program> paletteLut_;
    std::map<std::string, std::unique_ptr<Program>> shaderFilters_;
    std::vector<std::unique_ptr<RenderTexture>> layers_;
};

} // namespace tw::gfx
