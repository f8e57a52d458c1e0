#pragma once
// The layer table of src/ (src/layers.txt) and the check of every #include against it.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ly::test {

struct Layer {
    std::string kind;            // api, engine, game or app
    std::set<std::string> reads; // the other folders it may include
};

class LayerTable {
public:
    /// Reads "folder kind reads..." lines; '#' starts a comment.
    static LayerTable load(const std::filesystem::path& file);

    /// Faults of the table itself: unknown kinds or folders, a game folder reading the engine or
    /// the runner, game folders reading each other in a circle.
    std::vector<std::string> problems() const;
    /// Every include under src that the table does not allow, as "folder/file:line: why".
    std::vector<std::string> forbiddenIncludes(const std::filesystem::path& src) const;

private:
    std::string checkInclude(const std::filesystem::path& src, const std::filesystem::path& file,
                             const std::string& folder, char open, const std::string& target) const;
    bool reachesItself(const std::string& from) const;

    std::map<std::string, Layer> layers_;
};

} // namespace ly::test
