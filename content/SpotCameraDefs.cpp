/*
 * Reads a route's spot-camera stretches from JSON into SpotCameraDef values. A route without the
 * key gives an empty list. Range checks report through `f` and reading goes on, so a faulty entry
 * is still in the result and the caller must look at the faults before using it.
 */
#include "content/SpotCameraDefs.h"

#include <string>

#include <nlohmann/json.hpp>

#include "content/JsonFields.h"

namespace content {

std::vector<SpotCameraDef> parseSpotCameras(const nlohmann::json& route, double trackLength,
                                            JsonFields& f) {
    std::vector<SpotCameraDef> out;
    if (!route.is_object() || !route.contains("spotCameras")) return out;
    const nlohmann::json& list = f.array(route, "", "spotCameras");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string place = JsonFields::at("/spotCameras", i);
        SpotCameraDef d;
        d.from = f.number(list[i], place, "from");
        d.to = f.number(list[i], place, "to");
        // Without "at" the camera stands halfway: a stretch from 400 to 600 gives 500. A given
        // "at" may lie outside the stretch, as long as it is on the line.
        d.at = f.number(list[i], place, "at", (d.from + d.to) / 2.0, true);
        const std::string side = f.text(list[i], place, "side", "right");
        if (side != "left" && side != "right")
            f.fault(JsonFields::at(place, "side"), "expected \"left\" or \"right\"");
        d.leftSide = side == "left";
        d.offset = f.number(list[i], place, "offset", d.offset, true);
        d.height = f.number(list[i], place, "height", d.height, true);
        if (d.from < 0.0 || d.from > trackLength)
            f.fault(JsonFields::at(place, "from"), "lies off the line");
        // A stretch of zero length is refused too.
        if (d.to <= d.from || d.to > trackLength)
            f.fault(JsonFields::at(place, "to"), "must lie after \"from\" on the line");
        if (d.at < 0.0 || d.at > trackLength)
            f.fault(JsonFields::at(place, "at"), "lies off the line");
        if (d.offset < 3.0) f.fault(JsonFields::at(place, "offset"), "at least 3 metres");
        if (d.height < 0.5) f.fault(JsonFields::at(place, "height"), "at least 0.5 metres");
        out.push_back(d);
    }
    return out;
}

} // namespace content
