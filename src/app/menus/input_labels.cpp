// Labels of keys, buttons and axes.
#include "app/menus/input_labels.h"

#include "render/text/bitmap_font.h"

#include <algorithm>
#include <cmath>

namespace tw::menus {

namespace {

// Turns the keys, buttons and axes bound to an action into coloured text spans. inputSpans takes
// its lists from the assignment in progress or from the stored one, drops what another action
// shares, and lays out the keys first and the controller part after them. sortedKeys orders the
// keys by group and label, while appendKey and buttonSpan choose the colours. Nothing is kept
// between calls: the flashing cursor follows from the time passed in.
int keyGroup(const std::string& key) {
    if (key.starts_with("Arrow")) {
        return 1;
    }
    if (key.starts_with("Numpad")) {
        return 2;
    }
    return 0;
}

std::string keyLabel(const std::string& key) {
    return key == " " ? "Space" : key;
}

// The size test keeps the letter key "F" out, because all_of over an empty remainder is true.
// "F12" passes; "Fn" fails on the n.
bool isFunctionKey(const std::string& key) {
    return key.size() > 1 && key[0] == 'F' &&
           std::all_of(key.begin() + 1, key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void appendKey(std::vector<ui::Span>& spans, const std::string& key, const InputLabelColours& colours) {
    if (key.starts_with("Arrow")) {
        // "Arrow" is five characters long, so "ArrowDown" leaves "Down". Whatever is not Down, Up
        // or Left gets the right arrow.
        const std::string direction = key.substr(5);
        const char* arrow = direction == "Down"   ? "\u2b07"
                            : direction == "Up"   ? "\u2b06"
                            : direction == "Left" ? "\u2b05"
                                                  : "\u27a1";
        spans.push_back({"Cursor", colours.dim, {}});
        spans.push_back({arrow, colours.text, {}});
    } else if (key.starts_with("Numpad")) {
        spans.push_back({"Numpad", colours.dim, {}});
        spans.push_back({key.substr(6), colours.text, {}});
    } else if (isFunctionKey(key)) {
        spans.push_back({"F", colours.dim, {}});
        spans.push_back({key.substr(1), colours.text, {}});
    } else {
        spans.push_back({keyLabel(key), colours.text, {}});
    }
}

ui::Span buttonSpan(int button, const InputLabelColours& colours) {
    switch (button) {
    case 0:
        return {"A", 0x00ff00, {}};
    case 1:
        return {"B", 0xff0000, {}};
    case 2:
        return {"X", 0x0000ff, {}};
    case 3:
        return {"Y", 0xffff00, {}};
    case 4:
        return {"LB", colours.text, {}};
    case 5:
        return {"RB", colours.text, {}};
    case 6:
        return {"LT", colours.text, {}};
    case 7:
        return {"RT", colours.text, {}};
    case 8:
        return {"Select", colours.text, {}};
    case 9:
        return {"Start", colours.text, {}};
    case 10:
        return {"LPRESS", colours.text, {}};
    case 11:
        return {"RPRESS", colours.text, {}};
    case 12:
        return {"D-pad\u2b06", colours.text, {}};
    case 13:
        return {"D-pad\u2b07", colours.text, {}};
    case 14:
        return {"D-pad\u2b05", colours.text, {}};
    case 15:
        return {"D-pad\u27a1", colours.text, {}};
    default:
        // An index without a name still shows, as its bare number: 16 gives "16".
        return {std::to_string(button), colours.text, {}};
    }
}

std::string axisLabel(int axis) {
    switch (axis) {
    case 0:
        return "\u2b05\u27a1";
    case 1:
        return "\u2b06\u2b07";
    case 2:
        return "R\u2b05\u27a1";
    case 3:
        return "R\u2b06\u2b07";
    default:
        return "axis" + std::to_string(axis);
    }
}

// Two opposite directions share one axis, so left and right both list the inputs of x. An action
// without an axis, such as jump, gives nullopt, and inputSpans then lists no axes for it.
std::optional<InputAxis> axisOf(InputAction action) {
    switch (action) {
    case InputAction::left:
    case InputAction::right:
        return InputAxis::x;
    case InputAction::away:
    case InputAction::towards:
        return InputAxis::y;
    case InputAction::lookLeft:
    case InputAction::lookRight:
        return InputAxis::xLook;
    case InputAction::lookUp:
    case InputAction::lookDown:
        return InputAxis::yLook;
    default:
        return std::nullopt;
    }
}

// Called before an item is added rather than after, so a list neither starts nor ends with a stray
// space.
void separate(std::vector<ui::Span>& spans) {
    if (!spans.empty()) {
        spans.push_back({" ", {}, {}});
    }
}

} // namespace

std::vector<std::string> sortedKeys(std::vector<std::string> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        const int ga = keyGroup(a);
        const int gb = keyGroup(b);
        if (ga != gb) {
            return ga < gb;
        }
        // Length is counted in decoded characters, not bytes, so an accented letter is as short as
        // a plain one. The label is measured, not the key: " " counts as "Space", five long, which
        // ties with "Enter" and then comes after it alphabetically.
        const auto la = render::decodeUtf8(keyLabel(a)).size();
        const auto lb = render::decodeUtf8(keyLabel(b)).size();
        if (la != lb) {
            return la < lb;
        }
        return keyLabel(a) < keyLabel(b);
    });
    return keys;
}

std::vector<ui::Span> inputSpans(const InputAssignment& assignment, const std::optional<CollectedInputs>& assigning,
                                 InputAction action, std::optional<InputAction> without,
                                 const InputLabelColours& colours, double timeMs) {
    // Collected inputs stand in only for the action being assigned; other actions go on showing
    // their stored ones.
    const bool beingAssigned = assigning && assigning->action == action;
    std::vector<std::string> keys = beingAssigned ? assigning->keys : assignment.pressesOf(action).keys;
    std::vector<int> buttons = beingAssigned ? assigning->gamepadButtons : assignment.pressesOf(action).gamepadButtons;
    std::vector<int> axes;
    if (beingAssigned) {
        axes = assigning->axes;
    } else if (const auto axis = axisOf(action)) {
        axes = assignment.axisList(*axis);
    }
    // The erasing works on local copies, so the stored assignment stays as it is. Axes are not
    // compared.
    if (without) {
        const InputPresses& other = assignment.pressesOf(*without);
        std::erase_if(keys, [&](const std::string& key) {
            return std::find(other.keys.begin(), other.keys.end(), key) != other.keys.end();
        });
        std::erase_if(buttons, [&](int button) {
            return std::find(other.gamepadButtons.begin(), other.gamepadButtons.end(), button) !=
                   other.gamepadButtons.end();
        });
    }
    // Half a second on, half a second off: at 2300 ms the remainder is 300 and the block shows, at
    // 2700 ms it is 700 and a space does. Drawing a space keeps the controller labels behind it
    // from jumping sideways.
    const bool cursorOn = beingAssigned && std::fmod(timeMs, 1000) < 500;
    const ui::Span cursor{cursorOn ? "\u2588" : " ", colours.text, {}};

    std::vector<ui::Span> spans;
    for (const std::string& key : sortedKeys(keys)) {
        separate(spans);
        appendKey(spans, key, colours);
    }
    if (beingAssigned) {
        separate(spans);
        spans.push_back(cursor);
    }
    std::vector<ui::Span> controller;
    for (int button : buttons) {
        separate(controller);
        controller.push_back({"\U0001F579", colours.text, {}});
        controller.push_back(buttonSpan(button, colours));
    }
    for (int axis : axes) {
        separate(controller);
        controller.push_back({"\U0001F579" + axisLabel(axis), colours.text, {}});
    }
    // The controller part gets a cursor of its own, so during an assignment both cursors show even
    // before anything has been collected.
    if (beingAssigned) {
        separate(controller);
        controller.push_back(cursor);
    }
    // Without controller inputs the separator is left out too, so the keys have no trailing space.
    if (!controller.empty()) {
        separate(spans);
        spans.insert(spans.end(), controller.begin(), controller.end());
    }
    return spans;
}

} // namespace tw::menus
