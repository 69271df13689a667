// Floating text (what a pickup gave, say): outlined lines that rise from the item, fading in and out through
// the option's gradient, swaying when asked. The room's front layer draws them over everything else, in their own
// colours (the two-tone tint of the items does not reach them).
#include "render/items/appearance.h"
#include "render/text/bitmap_font.h"

#include <cmath>

namespace tw::render {

namespace {

constexpr double risePerMs = 0.03;
constexpr double lineSpacing = 12;
constexpr double visibleRise = 36;
constexpr int lastColourHold = 20;

std::string key(const ItemRenderContext&) {
    return "";
}

// Dark to light, held at the lightest, then light to dark again.
std::vector<Rgb> fadeColours(const ItemRenderContext& c) {
    const Json& meta = c.sheet.meta();
    const OptionPalette palette(meta);
    std::vector<Rgb> gradient;
    for (const Json& name : meta.value("floatingTextGradient", Json::array())) {
        gradient.push_back(palette.colour(name.get<std::string>(), c.frame.dimmed));
    }
    if (gradient.empty()) {
        gradient.push_back(0xffffff);
    }
    std::vector<Rgb> fade = gradient;
    fade.insert(fade.end(), lastColourHold, gradient.back());
    fade.insert(fade.end(), gradient.rbegin(), gradient.rend());
    return fade;
}

// The lines, each holding the fade colours it is tinted through.
class FloatingTextDrawing final : public gfx::Node {
public:
    FloatingTextDrawing() : gfx::Node("floatingText") {}
    std::vector<gfx::Node*> lines;
    std::vector<double> lineWidths;
    std::vector<Rgb> fade;
};

std::unique_ptr<gfx::Node> build(const ItemRenderContext& c) {
    const auto* config = configAs<FloatingTextConfig>(c.item);
    if (!config || !c.font) {
        return nullptr;
    }
    auto drawing = std::make_unique<FloatingTextDrawing>();
    drawing->fade = fadeColours(c);
    for (std::size_t k = 0; k < config->textLines.size(); ++k) {
        auto line = c.font->line(config->textLines[k]);
        line->filters = {c.filters.outline(0x000000, 1)};
        drawing->lineWidths.push_back(static_cast<double>(line->children().size()) * c.font->advance());
        drawing->lines.push_back(drawing->addChild(std::move(line)));
    }
    if (c.frontLayer) {
        c.frontLayer->attach(drawing.get());
    }
    return drawing;
}

void update(const ItemRenderContext& c, gfx::Node& node) {
    auto* drawing = dynamic_cast<FloatingTextDrawing*>(&node);
    const auto* config = configAs<FloatingTextConfig>(c.item);
    if (!drawing || !config) {
        return;
    }
    const double rise = (c.room.roomTime - config->appearanceRoomTime) * risePerMs;
    drawing->position.y = -rise;
    bool anyVisible = false;
    for (std::size_t k = 0; k < drawing->lines.size(); ++k) {
        gfx::Node& line = *drawing->lines[k];
        const double n = rise - lineSpacing * static_cast<double>(k);
        line.visible = n > 0 && n < visibleRise;
        if (!line.visible) {
            continue;
        }
        anyVisible = true;
        const double sway = config->sway ? std::sin(0.3 * n) * 4 : 0;
        line.position = {std::round(-drawing->lineWidths[k] / 2) + sway, lineSpacing * static_cast<double>(k)};
        const auto index = static_cast<std::size_t>(n / visibleRise * static_cast<double>(drawing->fade.size()));
        line.tint = drawing->fade[std::min(index, drawing->fade.size() - 1)];
    }
    drawing->visible = anyVisible;
}

} // namespace

const AppearanceFamily floatingTextAppearance{key, build, update};

} // namespace tw::render
