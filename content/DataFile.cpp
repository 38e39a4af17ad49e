#include "content/DataFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace content {

std::string DataErrors::text() const {
    std::string out;
    for (const auto& l : m_lines)
        out += l + "\n";
    return out;
}

std::filesystem::path dataDirectory() {
    // A packaged game sets the folder; a build from source reads the tree it was built from.
    if (const char* dir = std::getenv("TRACKLIGHT_DATA"); dir && *dir) return dir;
    return std::filesystem::path(TRACKLIGHT_CONTENT_DIR) / "data";
}

bool readTextFile(const std::filesystem::path& path, std::string& out, DataErrors& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.add(path.filename().string(), "", "cannot be read (" + path.string() + ")");
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

} // namespace content
