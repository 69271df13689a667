// Mirrors: a touch turns a mirror to its other diagonal.
#pragma once

#include "engine/touch.h"

namespace tw {

/// Flips the mirror's orientation, at most once per 100 ms of contact, remembering which way it turned.
void onMirrorTouch(const Touch& touch);

} // namespace tw
