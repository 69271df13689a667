// Building and re-placing the warped surface.
#include "render/items/transition_surface_renderer.h"

#include "render/draw_order/camera_angle.h"
#include "render/draw_order/item_positions.h"
#include "render/draw_order/projection.h"
#include "render/items/appearance.h"

#include <cmath>

namespace tw::render {

// Swaps an item's drawing for a textured mesh while the camera is between quarter angles. Each
// tick either drops the mesh at an exact quarter, or builds it when none fits the current quarter
// angle and then moves its vertices to the camera angle. The state hangs together through
// builtFor_: once set, the drawing is hidden and faces_ holds the shape that the mesh was made
// from.
TransitionSurfaceRenderer::TransitionSurfaceRenderer(const ItemRenderContext& context, gfx::Node& layer,
                                                     gfx::Node& drawing)
    : context_(context), layer_(layer), drawing_(drawing) {}

// Undoes everything build and tick change, including the wall fade on the layer. The layer owns
// the mesh, so the pointer must be cleared along with its removal.
void TransitionSurfaceRenderer::drop() {
    if (mesh_) {
        layer_.removeChild(mesh_);
        mesh_ = nullptr;
    }
    faces_.clear();
    builtFor_.reset();
    drawing_.visible = true;
    layer_.alpha = 1;
}

void TransitionSurfaceRenderer::build(const Box& renderBox) {
    drop();
    const Xy quarter = context_.frame.quarterAngle;
    // Set before the texture can fail, so tick does not retry a failed build on each frame.
    builtFor_ = quarter;
    const Box& box = context_.item.state.box;
    // The drawing as it stands at the quarter angle, with its near-corner anchor for that angle.
    const gfx::Vec2 placed = drawing_.position;
    // The offset applies only while the texture is rendered; the old position is put back straight
    // afterwards.
    if (hasNearCornerOffset(itemTypeName(context_.item.type))) {
        const Times t = itemTimes(context_.item);
        const Xy offset = nearCornerOffset(tileSize(box, {t.x, t.y, t.z}), quarter);
        drawing_.position = {offset.x, offset.y};
    }
    gfx::Vec2 origin;
    std::unique_ptr<gfx::RenderTexture> texture = context_.general.renderer->renderToTexture(drawing_, &origin);
    drawing_.position = placed;
    drawing_.visible = false;
    if (!texture) {
        return;
    }
    // The texture's origin is relative to the item, so adding the item's projected position gives
    // the screen rectangle that the faces take their texture coordinates from.
    const Xy at = projectToScreen({box.x, box.y, box.z}, quarter);
    const ScreenRect rect{origin.x + at.x, origin.y + at.y, static_cast<double>(texture->width()),
                          static_cast<double>(texture->height())};
    faces_ = buildTransitionSurface(renderBox, quarter, rect);
    auto mesh = std::make_unique<gfx::Mesh>(texture->texture(), "TransitionSurfaceRenderer " + context_.item.id);
    mesh->indices = transitionSurfaceIndices(faces_);
    for (const SurfaceFace& face : faces_) {
        for (const SurfaceVertex& v : face.polygon) {
            // Only the texture coordinates are final here; tick fills in x and y right after the
            // build. Vertices go in face by face, the order in which tick matches them to
            // positions.
            mesh->vertices.push_back({0, 0, v.u, v.v});
        }
    }
    // The render texture owns its GL texture through the shared pointer the mesh keeps.
    mesh_ = layer_.add(std::move(mesh));
}

void TransitionSurfaceRenderer::tick(const Box& renderBox) {
    const Xy angle = context_.frame.cameraAngle;
    if (isExactlyQuarter(angle)) {
        if (builtFor_) {
            drop();
        }
        return;
    }
    // The render box is read only when building, so a changed box has no effect until the next
    // rebuild.
    if (!builtFor_ || !(*builtFor_ == context_.frame.quarterAngle)) {
        build(renderBox);
    }
    if (!mesh_) {
        return;
    }
    positions_.clear();
    placeTransitionSurface(faces_, angle, positions_);
    const Box& box = context_.item.state.box;
    // Vertices are stored relative to the item's projected position, as the mesh sits inside the
    // positioned layer.
    const Xy at = projectToScreen({box.x, box.y, box.z}, angle);
    for (std::size_t i = 0; i < positions_.size() && i < mesh_->vertices.size(); ++i) {
        mesh_->vertices[i].x = positions_[i].x - at.x;
        mesh_->vertices[i].y = positions_[i].y - at.y;
    }
    if (const auto* wall = configAs<WallConfig>(context_.item)) {
        const Xyz d = directionVector(wall->direction);
        // A wall facing along x runs along y, hence the swapped axis.
        layer_.alpha = wallTurnAlpha(angle, std::abs(d.x) > std::abs(d.y) ? Axis::y : Axis::x);
    }
}

} // namespace tw::render
