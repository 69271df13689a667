// Restored members checked against the shapes their readers expect.
#include "app/saved_games/restored_fit.h"

#include "app/store/user_settings.h"
#include "engine/input/input_assignment.h"

#include <algorithm>

namespace tw::app {

namespace {

// Numbers are compared as a kind, so a stored 1.5 fits a default of 1. An array fits at any
// length, but only with text elements, whatever the default array holds. Everything else needs the
// same JSON type.
bool sameKind(const Json& value, const Json& model) {
    if (model.is_number()) {
        return value.is_number();
    }
    if (model.is_array()) {
        return value.is_array() && std::all_of(value.begin(), value.end(), [](const Json& e) { return e.is_string(); });
    }
    return value.type() == model.type();
}

// Checks the value itself for the few paths that have rules beyond their type; other paths pass.
// The conversions below need a value of the right type, which is why fitOverrides compares it with
// the default first.
bool settingFits(const std::string& path, const Json& value) {
    if (path == "inputAssignment") {
        // The assignment is read only to see whether that throws; the result is dropped.
        try {
            inputAssignmentFromJson(value);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    if (path == "displaySettings.emulatedResolution") {
        const auto& names = store::emulatedResolutionNames();
        return std::find(names.begin(), names.end(), value.get<std::string>()) != names.end();
    }
    if (path == "gameSpeed") {
        const double speed = value.get<double>();
        // Both ends belong to the range: -1 and 250 stay, 250.5 is taken out.
        return speed >= lowestGameSpeed && speed <= highestGameSpeed;
    }
    return true;
}

/// Takes out of `overrides` (in place) every member that does not fit the defaults at the same place. A null
/// override means "the default" and always fits.
void fitOverrides(Json& overrides, const Json& defaults, const std::string& prefix,
                  std::vector<std::string>& notFitting) {
    // The loop header does not advance the iterator, because erase() already returns the member
    // after the erased one.
    for (auto member = overrides.begin(); member != overrides.end();) {
        // The prefix grows with each level: "displaySettings" is visited with an empty prefix, its
        // members with "displaySettings.", which gives the path
        // "displaySettings.emulatedResolution" that settingFits looks for.
        const std::string path = prefix + member.key();
        const auto model = defaults.find(member.key());
        bool fits = true;
        // Settings without a default have nothing to be compared with and skip this step. The key
        // assignment skips it too, since settingFits judges it as a whole, so it is kept or
        // dropped in one piece.
        if (model != defaults.end() && !member->is_null() && path != "inputAssignment") {
            fits = sameKind(*member, *model);
            if (fits && model->is_object()) {
                // Misfits inside a nested object are taken out one by one; the object itself
                // stays, even if that empties it.
                fitOverrides(*member, *model, path + ".", notFitting);
            }
        }
        // A null must not reach settingFits, whose conversions to text or number would throw on
        // it.
        if (fits && !member->is_null()) {
            fits = settingFits(path, *member);
        }
        if (fits) {
            ++member;
        } else {
            notFitting.push_back(path);
            member = overrides.erase(member);
        }
    }
}

/// Takes out the member when `fits` says no; true when it stays.
template <class Fits>
bool keepMemberIf(Json& members, const std::string& name, std::vector<std::string>& notFitting, Fits fits) {
    // A missing member is not reported as a misfit. The test also comes before members[name],
    // which would otherwise add a null member under that name.
    if (!members.contains(name)) {
        return false;
    }
    if (fits(members[name])) {
        return true;
    }
    notFitting.push_back(name);
    members.erase(name);
    return false;
}

/// Takes out the entries of the object member `name` that `fits` refuses.
template <class Fits>
void keepEntriesIf(Json& members, const std::string& name, std::vector<std::string>& notFitting, Fits fits) {
    // A container that is not an object is reported and removed whole; only inside a proper one
    // are entries judged singly, as "saves." followed by the entry's key.
    if (!keepMemberIf(members, name, notFitting, [](const Json& value) { return value.is_object(); })) {
        return;
    }
    Json& entries = members[name];
    for (auto entry = entries.begin(); entry != entries.end();) {
        if (fits(*entry)) {
            ++entry;
        } else {
            // The key has to be read before erase() makes the iterator invalid.
            notFitting.push_back(name + "." + entry.key());
            entry = entries.erase(entry);
        }
    }
}

bool locatorReads(const Json& value) {
    // Null stands for no locator and is kept without being parsed.
    if (value.is_null()) {
        return true;
    }
    try {
        CampaignLocator::fromJson(value);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

Json fitRestoredMembers(PersistedSlice slice, Json members, store::DeviceType deviceType,
                        std::vector<std::string>& notFitting) {
    switch (slice) {
    case PersistedSlice::userSettings:
        if (keepMemberIf(members, "userSettings", notFitting, [](const Json& value) { return value.is_object(); })) {
            // The prefix is empty, so reported paths start at the setting, as "gameSpeed", without
            // the name of the member around it.
            fitOverrides(members["userSettings"], store::defaultUserSettings(deviceType), "", notFitting);
        }
        break;
    case PersistedSlice::savedGames:
        // Only the outer shape of each save is checked here; its contents are not looked into.
        keepEntriesIf(members, "saves", notFitting, [](const Json& save) { return save.is_object(); });
        keepMemberIf(members, "lastSavedCampaignLocator", notFitting, locatorReads);
        break;
    case PersistedSlice::spritesheetOverride:
        keepEntriesIf(members, "overrides", notFitting, [](const Json& dataUrl) { return dataUrl.is_string(); });
        break;
    }
    return members;
}

} // namespace tw::app
