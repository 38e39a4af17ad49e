#pragma once
/// Reading the game's JSON data files with errors that name the file and the place in it
/// ("routes/Level1.json: /stations/2/at: expected a number").
#include <filesystem>
#include <string>
#include <vector>

namespace content {

/// Faults found while reading one or more data files; reading goes on after a fault so that
/// every fault of a file is reported at once.
class DataErrors {
  public:
    void add(const std::string& file, const std::string& place, const std::string& message) {
        m_lines.push_back(file + ": " + (place.empty() ? "" : place + ": ") + message);
    }
    bool empty() const { return m_lines.empty(); }
    const std::vector<std::string>& lines() const { return m_lines; }
    /// All faults, one per line.
    std::string text() const;
    void append(const DataErrors& other) {
        m_lines.insert(m_lines.end(), other.m_lines.begin(), other.m_lines.end());
    }

  private:
    std::vector<std::string> m_lines;
};

/// The folder of the shipped data files (content/data in the source tree).
std::filesystem::path dataDirectory();

/// Reads a whole file; false with a fault when it cannot be read.
bool readTextFile(const std::filesystem::path& path, std::string& out, DataErrors& errors);

} // namespace content
