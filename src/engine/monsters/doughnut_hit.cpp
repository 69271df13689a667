// A monster hit by a doughnut licks it off its face for as long as it stays in the room: it stops walking
// but still kills if it is active. The emperor's guardian takes no notice.
#include "engine/monsters/doughnut_hit.h"

namespace tw {

void onDoughnutHit(const Touch& touch) {
    ItemInPlay& monster = touch.movingItem.type == ItemType::monster ? touch.movingItem : touch.touchedItem;
    const auto* config = configAs<MonsterConfig>(monster);
    auto* state = statePart<MonsterState>(monster);
    if (!config || !state || config->which == MonsterKind::emperorsGuardian) {
        return;
    }
    state->busyLickingDoughnutsOffFace = true;
}

} // namespace tw
