#pragma once
/// The train table (content/data/trains.json): every train the garage offers, its top speed,
/// price, the garage panel's texts, make-up and livery.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/DataFile.h"

namespace content {

struct TrainDef {
    int number = 0;
    std::string title;
    std::string style = "diesel"; ///< diesel, electric, steam or highspeed: the model's shape
    float MaxSpeed = 80.0f;       ///< display units
    int price = 0;                ///< coins
    std::string detailPower, detailCapacity; ///< the garage panel's lines
    int coaches = 2;
    float locoMass = 500.0f; ///< kg of the locomotive's body (wheels come on top)
    float coachMass = 200.0f;
    glm::vec3 bodyColour{0.5f}, stripeColour{0.9f}, roofColour{0.3f};
};

/// A coach's length in metres.
inline float coachLength(const TrainDef& d) {
    return d.style == "highspeed" ? 20.0f : 18.0f;
}

struct TrainTable {
    std::vector<TrainDef> trains; ///< train n at index n − 1
};

std::optional<TrainTable> parseTrainTable(const std::string& json, const std::string& fileName,
                                          DataErrors& errors);
std::optional<TrainTable> loadShippedTrainTable(DataErrors& errors);

} // namespace content
