// Writing a decoded room's JSON out from its definitions.
#include "campaign/room_source.h"

#include "campaign/columnar_cells.h"
#include "campaign/definitions.h"

namespace tw {

std::shared_ptr<const RoomSource> RoomSource::given(std::shared_ptr<const Json> room) {
    auto source = std::make_shared<RoomSource>();
    std::call_once(source->written_, [&] { source->json_ = std::move(room); });
    return source;
}

std::shared_ptr<const RoomSource> RoomSource::fromDefinitions(Json fields) {
    auto source = std::make_shared<RoomSource>();
    source->fields_ = std::move(fields);
    return source;
}

namespace {

/// An object of these fields, already in order, built without the ordered map's search for each key.
Json objectOf(std::initializer_list<std::pair<const char*, Json*>> fields) {
    Json object = Json::object();
    auto& entries = object.get_ref<Json::object_t&>();
    entries.reserve(fields.size());
    for (const auto& [key, value] : fields) {
        entries.Container::emplace_back(key, std::move(*value));
    }
    return object;
}

} // namespace

Json itemDefinitionJson(const ItemDefinition& item) {
    Json x = numberJson(item.position.x);
    Json y = numberJson(item.position.y);
    Json z = numberJson(item.position.z);
    Json config = *item.rawConfig;
    Json position = objectOf({{"x", &x}, {"y", &y}, {"z", &z}});
    Json type = std::string(itemTypeName(item.type));
    return objectOf({{"config", &config}, {"position", &position}, {"type", &type}});
}

const Json& RoomSource::json(const RoomDefinition& room) const {
    std::call_once(written_, [&] {
        // The definitions are in id order, which is the order of the expanded campaign's item map.
        Json items = Json::object();
        auto& entries = items.get_ref<Json::object_t&>();
        entries.reserve(room.items.size());
        for (const ItemDefinition& item : room.items) {
            entries.Container::emplace_back(item.id, itemDefinitionJson(item));
        }
        auto written = std::make_shared<Json>(std::move(fields_));
        fields_ = Json();
        (*written)["items"] = std::move(items);
        json_ = std::move(written);
    });
    return *json_;
}

} // namespace tw
