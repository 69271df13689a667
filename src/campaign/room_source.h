// The JSON of a room definition as the expanded campaign writes it, held as given or written out when first needed.
#pragma once

#include "support/json_text.h"

#include <memory>
#include <mutex>

namespace tw {

struct ItemDefinition;
struct RoomDefinition;

/// Saving (a room state's `roomJson`), the cheats panel and a few messages need a room as JSON; play needs only
/// the typed definitions. A room read from a campaign document keeps its JSON as given; a room decoded straight
/// from columns keeps its own fields and writes its items out from the definitions on the first request, so a
/// campaign holds no JSON for the rooms nobody saves.
class RoomSource {
public:
    /// The room's JSON, complete.
    static std::shared_ptr<const RoomSource> given(std::shared_ptr<const Json> room);
    /// The room's fields in canonical order, its `items` an empty map to be filled from the definitions.
    static std::shared_ptr<const RoomSource> fromDefinitions(Json fields);

    /// The room's JSON; `room` is the definition this source belongs to (read only when the items are written).
    const Json& json(const RoomDefinition& room) const;

private:
    /// Emptied once the JSON is written.
    mutable Json fields_;
    mutable std::once_flag written_;
    mutable std::shared_ptr<const Json> json_;
};

/// An item definition as the expanded campaign writes it: {config, position, type}.
Json itemDefinitionJson(const ItemDefinition& item);

} // namespace tw
