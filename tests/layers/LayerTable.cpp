/*
 * Loads the table that gives each source folder a kind and the folders it may read, then tests it
 * in two ways. One pass checks the table against itself: known kinds, known folders, reads that
 * the kind permits, no circles. The other walks a source tree, takes the first path component of
 * each source file as its folder, and judges its include lines one by one. Both return readable
 * lines, and an empty list means nothing was found.
 */
#include "layers/LayerTable.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace ly::test {

namespace {
// The kind limits what a row may list: api no folder at all, engine only api folders, game only
// api and game folders, app any folder in the table.
const std::set<std::string> kKinds = {"api", "engine", "game", "app"};

// Game code and the api it sees may use the standard library only: its headers have neither a
// directory nor an extension (<vector>, <cmath>); anything else is a third-party header.
bool isStandardHeader(const std::string& h) { return h.find_first_of("/.") == std::string::npos; }

bool isSource(const fs::path& p) {
    auto e = p.extension();
    return e == ".h" || e == ".hpp" || e == ".cpp" || e == ".inl";
}
} // namespace

LayerTable LayerTable::load(const fs::path& file) {
    LayerTable t;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string folder, kind, read;
        if (!(words >> folder >> kind)) continue;
        // A folder named on two lines keeps the later kind and the union of both read lists.
        Layer& l = t.layers_[folder];
        l.kind = kind;
        while (words >> read) l.reads.insert(read);
    }
    return t;
}

std::vector<std::string> LayerTable::problems() const {
    std::vector<std::string> out;
    if (layers_.empty()) out.push_back("the table names no folder");
    for (auto& [folder, l] : layers_) {
        if (!kKinds.count(l.kind)) out.push_back(folder + ": unknown kind " + l.kind);
        for (auto& r : l.reads) {
            // The order of the branches matters: the lookup must succeed before the kind of the
            // folder read is used, and the game rule comes first so that it gives its own message.
            auto it = layers_.find(r);
            if (it == layers_.end()) out.push_back(folder + ": reads unknown folder " + r);
            else if (l.kind == "game" && it->second.kind != "game" && it->second.kind != "api")
                out.push_back(folder + ": a game folder may not read " + r);
            else if (l.kind == "api" || (l.kind == "engine" && it->second.kind != "api"))
                out.push_back(folder + ": may not read " + r);
        }
        // Only folders on the circle are reported. If a reads b while b and c read each other, b
        // and c are named but a is not.
        if (reachesItself(folder)) out.push_back(folder + ": reads itself through a circle");
    }
    return out;
}

bool LayerTable::reachesItself(const std::string& from) const {
    std::set<std::string> seen;
    // Starts from the folders read, not from the folder itself, so meeting the start again proves
    // a circle. The start must be in the table, or at() throws.
    std::vector<std::string> todo(layers_.at(from).reads.begin(), layers_.at(from).reads.end());
    while (!todo.empty()) {
        std::string f = todo.back();
        todo.pop_back();
        if (f == from) return true;
        auto it = layers_.find(f);
        // Expanding each folder once makes the walk end even when it enters a circle that does not
        // contain the start.
        if (it == layers_.end() || !seen.insert(f).second) continue;
        todo.insert(todo.end(), it->second.reads.begin(), it->second.reads.end());
    }
    return false;
}

std::vector<std::string> LayerTable::forbiddenIncludes(const fs::path& src) const {
    // Anchored at the line start, so an include behind // does not match. Group 1 is the opening
    // delimiter, group 2 the target.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> out;
    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(src))
        if (e.is_regular_file() && isSource(e.path())) files.push_back(e.path());
    // Directory iteration has no fixed order; sorting keeps the report stable.
    std::sort(files.begin(), files.end());
    for (auto& file : files) {
        fs::path rel = fs::relative(file, src);
        // A file lying directly in src yields its own name here, so it is reported as an unknown
        // folder.
        std::string folder = rel.begin()->string();
        if (!layers_.count(folder)) {
            out.push_back(rel.generic_string() + ": folder " + folder + " is not in the layer table");
            continue;
        }
        std::ifstream in(file);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            std::string why = checkInclude(src, file, folder, m[1].str()[0], m[2]);
            if (!why.empty()) out.push_back(rel.generic_string() + ":" + std::to_string(n) + ": " + why);
        }
    }
    return out;
}

std::string LayerTable::checkInclude(const fs::path& src, const fs::path& file, const std::string& folder,
                                     char open, const std::string& target) const {
    const Layer& l = layers_.at(folder);
    if (open == '<') {
        bool plain = l.kind == "game" || l.kind == "api";
        return plain && !isStandardHeader(target) ? "third-party header <" + target + "> in " + folder : "";
    }
    // For "platform/Math.h" this is "platform"; for a bare "Beside.h" it is the file name, which
    // normally matches no folder and falls through to the lookup beside the includer.
    std::string first = fs::path(target).begin()->string();
    if (layers_.count(first)) {
        if (first == folder || l.reads.count(first)) return "";
        return folder + " may not include " + target;
    }
    // Not a folder of src/: only a file beside the includer, inside its own folder, is fine.
    fs::path beside = file.parent_path() / target;
    if (fs::exists(beside)) {
        // Resolving ".." first reveals the real owner: "../engine/World.cpp" seen from crane
        // belongs to engine and is refused. A relative path into another folder is refused even if
        // the table lets that folder be read.
        fs::path inSrc = fs::relative(fs::weakly_canonical(beside), fs::weakly_canonical(src));
        std::string owner = inSrc.begin()->string();
        return owner == folder ? "" : folder + " may not include " + target;
    }
    return "include of " + target + " outside the layer table";
}

} // namespace ly::test
