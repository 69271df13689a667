// Push permissions, back-off vectors and push shares.
#include "engine/push_rules.h"

#include "engine/box_geometry.h"
#include "engine/physics_constants.h"
#include "engine/vector_math.h"
#include "world_state/type_predicates.h"

namespace tw {

namespace {

bool isNeverActivatedCyberman(const ItemInPlay& item) {
    if (item.type != ItemType::monster) {
        return false;
    }
    const auto* config = configAs<MonsterConfig>(item);
    const auto* state = statePart<MonsterState>(item);
    // A cyberman counts only when both its config and its state are present; with either missing
    // it is pushable like other monsters.
    return config && state && config->which == MonsterKind::cyberman && !state->everActivated;
}

} // namespace

bool canPush(const ItemInPlay& mover, const ItemInPlay& pushed, bool forceful) {
    if (!isFreeItem(pushed)) {
        return false;
    }
    // A character on an automatic walk, such as the one walkInThroughDoorway starts, yields only
    // to forceful movers.
    if (const auto* playable = playableFields(pushed); playable && playable->autoWalk && !forceful) {
        return false;
    }
    if (mover.type == ItemType::lift &&
        (pushed.type == ItemType::movingPlatform || pushed.type == ItemType::pushableBlock)) {
        return false;
    }
    return !isNeverActivatedCyberman(pushed);
}

Xyz backOffVector(const ItemInPlay& subject, const ItemInPlay& touched, bool forceful, const Box& startBox) {
    const Xyz separation = separationVector(subject.state.box, touched.state.box);
    // A vertical separation means the two meet top to bottom, so there is no sideways squeeze to
    // correct.
    if (!canPush(subject, touched, forceful) || separation.z != 0) {
        return separation;
    }
    Xyz reverse = startBox.position() - subject.state.box.position();
    const double reverseLengthSquared = dot(reverse, reverse);
    // The quotient is the part of the path back that the separation covers: a path back of (4, 0,
    // 0) gives 12/16 = 0.75 for a separation of (3, 0, 0) and 0 for (0, 3, 0). The zero test comes
    // first because an unmoved subject would divide by zero.
    if (reverseLengthSquared == 0 || dot(separation, reverse) / reverseLengthSquared <= backOffProjection) {
        return separation;
    }
    reverse.z = 0;
    return exitVectorAlong(subject.state.box, touched.state.box, reverse);
}

Xyz pushShare(const ItemInPlay& pushed, bool forceful) {
    if (forceful) {
        return {1, 1, 1};
    }
    if (isSliding(pushed)) {
        return {1, 1, 0.4};
    }
    return {0.6, 0.6, 0.4};
}

} // namespace tw
