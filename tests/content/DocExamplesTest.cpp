// Every JSON example in the data-format documents is read by the game's own readers, so the
// documents can be copied from and never drift from what the game accepts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/LevelTable.h"
#include "content/RouteFile.h"
#include "content/TrainTable.h"

namespace {

std::vector<std::string> jsonExamples(const std::filesystem::path& doc) {
    std::ifstream in(doc);
    std::vector<std::string> blocks;
    std::string line, block;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside && line == "```json") {
            inside = true;
            block.clear();
        } else if (inside && line == "```") {
            inside = false;
            blocks.push_back(block);
        } else if (inside) {
            block += line + "\n";
        }
    }
    return blocks;
}

// A small route that a fragment of route keys is read inside: long enough for every
// fragment's places, with stations clear of them.
const char* kSmallRoute = R"({
  "level": 1,
  "track": [{"straight": 3200}],
  "stations": [{"name": "Start", "at": 30, "start": true}, {"name": "Middle", "at": 1800},
               {"name": "End", "at": 3100}]
})";

std::string faultsOf(const std::string& text, const std::string& fragments) {
    content::DataErrors errors;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_object() && json.contains("levels")) {
        content::parseLevelTable(text, "levels.json", errors);
    } else if (json.is_object() && json.contains("trains")) {
        content::parseTrainTable(text, "trains.json", errors);
    } else if (json.is_object() && json.contains("track")) {
        content::parseRoute(text, "routes/Example.json", errors);
    } else {
        nlohmann::json route = nlohmann::json::parse(kSmallRoute);
        route.update(nlohmann::json::parse("{" + fragments + "}"));
        content::parseRoute(route.dump(), "routes/Example.json", errors);
    }
    return errors.text();
}

TEST(DocExamples, EveryJsonExampleIsReadWithoutAFault) {
    const std::filesystem::path docs =
        std::filesystem::path(TRACKLIGHT_CONTENT_DIR) / ".." / "docs";
    int examples = 0;
    for (const char* name : {"routes.md", "levels.md", "trains.md"}) {
        const std::vector<std::string> blocks = jsonExamples(docs / name);
        // The fragments of one document are read together, as one route would hold them.
        std::string fragments;
        for (const std::string& b : blocks)
            if (b.find_first_not_of(" \n") != std::string::npos &&
                b[b.find_first_not_of(" \n")] != '{')
                fragments += (fragments.empty() ? "" : ",\n") + b;
        for (const std::string& block : blocks) {
            ++examples;
            EXPECT_EQ(faultsOf(block, fragments), "") << name << ":\n" << block;
        }
    }
    EXPECT_GE(examples, 4) << "the documents' examples were not found";
}

} // namespace
