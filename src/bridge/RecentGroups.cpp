#include "RecentGroups.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using nlohmann::json;

// The places are written as a JSON array of strings: a group's name may hold any character.
std::vector<std::string> RecentGroups::places() const {
    const json stored = json::parse(preferences_.value(kPreference), nullptr, false);
    std::vector<std::string> places;
    if (stored.is_array())
        for (const json& place : stored)
            if (place.is_string() && places.size() < kKept)
                places.push_back(place.get<std::string>());
    return places;
}

void RecentGroups::used(const std::string& place) {
    std::vector<std::string> places = this->places();
    if (!places.empty() && places.front() == place)
        return; // nothing to write
    std::erase(places, place);
    places.insert(places.begin(), place);
    places.resize(std::min(places.size(), kKept));
    preferences_.setValue(kPreference, json(places).dump(-1, ' ', false, json::error_handler_t::replace));
}
