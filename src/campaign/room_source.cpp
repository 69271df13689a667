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

Json itemDefinitionJson(const ItemDefinition& item) {
    return Json{
        {"config", *item.rawConfig},
        {"position",
         {{"x", numberJson(item.position.x)}, {"y", numberJson(item.position.y)}, {"z", numberJson(item.position.z)}}},
        {"type", std::string(itemTypeName(item.type))}};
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
