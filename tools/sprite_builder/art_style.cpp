// The colour roles of the Cubewright and Quince art sets.
#include "art_style.h"

namespace tw::art {

ArtStyle cubewrightStyle(const Palette& palette) {
    ArtStyle style{.option = "Cubewright", .palette = palette, .outline = "pureBlack"};
    style.stone = {"white", "lightGrey", "midGrey", "shadow"};
    style.hue = {"replaceLight", "replaceLight", "replaceDark", "shadow"};
    style.thingHue = style.hue;
    style.blue = {"pastelBlue", "pastelBlue", "metallicBlue", "shadow"};
    style.pink = {"white", "pink", "redShadow", "shadow"};
    style.red = {"highlightBeige", "lightBeige", "midRed", "redShadow"};
    style.gold = {"white", "highlightBeige", "moss", "redShadow"};
    style.wood = {"highlightBeige", "lightBeige", "redShadow", "shadow"};
    style.green = {"highlightBeige", "moss", "redShadow", "shadow"};
    style.metal = {"lightGrey", "midGrey", "shadow", "pureBlack"};
    style.shell = {"moss", "moss", "redShadow", "shadow"};
    style.tibbitSkin = {"pastelBlue", "pastelBlue", "metallicBlue", "shadow", "white"};
    // Wendle's pink is also the colour that magenta rooms take, so its flanks turn to a warm salmon that no room
    // hue uses (in basic or dimmed rooms) and its dark side to red: it stays pink on top and stands out below.
    style.wendleSkin = {"pink", "lightBeige", "midRed", "shadow", "white"};
    // Inner lines stay black: the two-tone mode keeps only what is nearest black, and a sprite's limbs and
    // ears must still read there.
    style.innerLine = "pureBlack";
    style.eyeWhite = "white";
    style.pupil = "pureBlack";
    return style;
}

ArtStyle quinceStyle(const Palette& palette) {
    ArtStyle style{.option = "Quince", .palette = palette, .outline = "grey3"};
    style.stone = {"warm1", "warm2", "warm3", "warm5"};
    style.hue = {"replaceLight", "replaceLight", "replaceDark", "grey3"};
    style.thingHue = {"cool1", "cool2", "cool3", "cool4"};
    style.blue = {"cool1", "cool2", "cool3", "cool4"};
    style.pink = {"warm1", "pink1", "pink2", "warm6"};
    style.red = {"warm2", "warm4", "warm5", "warm6"};
    style.gold = {"warm1", "warm2", "warm3", "warm5"};
    style.wood = {"warm3", "warm4", "warm5", "warm6"};
    style.green = {"warm2", "warm3", "warm4", "warm5"};
    style.metal = {"grey1", "grey2", "grey3", "black"};
    style.shell = {"warm4", "warm4", "warm5", "warm6"};
    style.tibbitSkin = {"cool1", "cool2", "cool3", "cool4"};
    // Quince's pink1 sits close to the magenta rooms' floors, so the flanks take the deeper pink2.
    style.wendleSkin = {"pink1", "pink2", "warm5", "warm6"};
    style.innerLine = "grey3";
    style.eyeWhite = "warm1";
    style.pupil = "black";
    style.rounded = true;
    style.softShading = true;
    return style;
}

} // namespace tw::art
