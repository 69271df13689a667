// Key navigation over the items of a dialog in screen order.
#include "app/menus/menu_navigation.h"

#include <algorithm>
#include <cmath>

namespace tw::menus {

namespace {

// Picks the id of the item a key press moves the focus to, working from the boxes it is given and
// keeping no state. The navigate function finds the focused item's index, searches for a reachable
// target as the key asks, and returns its id, or nothing if the focus would stay put. The
// initialFocus function goes by position alone, without the reachable test.
bool reachable(const ui::ItemBox& item) {
    return !item.hidden && !item.disabled;
}

} // namespace

std::optional<std::string> navigate(const std::vector<ui::ItemBox>& items, const std::optional<std::string>& focused,
                                    NavigationKey key, double visibleHeight) {
    if (!focused || items.size() <= 1) {
        return std::nullopt;
    }
    const auto at =
        std::find_if(items.begin(), items.end(), [&](const ui::ItemBox& item) { return item.id == *focused; });
    if (at == items.end()) {
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(at - items.begin());
    const std::size_t n = items.size();
    std::optional<std::size_t> target;
    switch (key) {
    case NavigationKey::away:
    case NavigationKey::towards:
        for (std::size_t step = 1; step <= n && !target; ++step) {
            // Adding n before subtracting keeps the unsigned index from wrapping: with n = 5,
            // index 0 and step 1 going away, it gives 4. The last step, n, lands on the focused
            // item itself.
            const std::size_t i = key == NavigationKey::towards ? (index + step) % n : (index + n - step) % n;
            if (reachable(items[i])) {
                target = i;
            }
        }
        break;
    case NavigationKey::pageUp:
    case NavigationKey::pageDown: {
        // At y 100 with a height of 80, page down aims for 180, so an item at 190 beats one at
        // 150.
        const double goal = at->rect.y + (key == NavigationKey::pageDown ? visibleHeight : -visibleHeight);
        double nearest = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const bool onTheSide = key == NavigationKey::pageDown ? i > index : i < index;
            if (!onTheSide || !reachable(items[i])) {
                continue;
            }
            const double distance = std::abs(items[i].rect.y - goal);
            // The strict comparison leaves a tie to the earlier item.
            if (!target || distance < nearest) {
                target = i;
                nearest = distance;
            }
        }
        break;
    }
    case NavigationKey::home:
    case NavigationKey::end:
        for (std::size_t step = 0; step < n; ++step) {
            const std::size_t i = key == NavigationKey::home ? step : n - 1 - step;
            if (reachable(items[i])) {
                target = i;
                break;
            }
        }
        break;
    }
    if (!target || *target == index) {
        return std::nullopt;
    }
    return items[*target].id;
}

std::optional<std::string> initialFocus(const std::vector<ui::ItemBox>& items) {
    if (items.empty()) {
        return std::nullopt;
    }
    if (items.front().id == "back" && items.front().area == 0 && items.size() > 1) {
        return items[1].id;
    }
    return items.front().id;
}

} // namespace tw::menus
