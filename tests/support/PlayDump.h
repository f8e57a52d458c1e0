#pragma once
// Reading the dump of a scripted play of the game binary: objects by path, a component's fields,
// the first object of a tag, texts and log lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/Headless.h"

namespace ly::test {

struct Dump {
    nlohmann::json doc;
    const nlohmann::json& object(const std::string& path) const {
        for (const nlohmann::json& o : doc["objects"])
            if (o["path"] == path) return o;
        ADD_FAILURE() << "no object " << path;
        static nlohmann::json none = nlohmann::json::object();
        return none;
    }
    const nlohmann::json* component(const std::string& path, const std::string& type) const {
        for (const nlohmann::json& c : object(path)["components"])
            if (c["type"] == type) return &c;
        return nullptr;
    }
    nlohmann::json fields(const std::string& path, const std::string& type) const {
        const nlohmann::json* c = component(path, type);
        return c ? (*c)["fields"] : nlohmann::json::object();
    }
    float y(const std::string& path) const { return object(path)["position"][1].get<float>(); }
    std::string text(const std::string& path) const { return fields(path, "Text")["text"]; }
    /// The first object carrying a tag, or nullptr.
    const nlohmann::json* tagged(const std::string& tag) const {
        for (const nlohmann::json& o : doc["objects"])
            if (o["tag"] == tag) return &o;
        return nullptr;
    }
    bool logged(const std::string& line) const {
        for (const nlohmann::json& l : doc["log"])
            if (l == line) return true;
        return false;
    }
};

/// Runs the game binary headless with `args` and reads the dump it writes to `dumpFile` (which is
/// removed afterwards); a failed run or a missing dump fails the test.
inline Dump playDump(const std::string& args, const std::filesystem::path& dumpFile) {
    std::string log;
    int rc = runBinary("--headless " + args + " --dump " + dumpFile.string(), &log);
    EXPECT_EQ(rc, 0) << log;
    Dump d;
    std::ifstream in(dumpFile);
    EXPECT_TRUE(in.good()) << log;
    if (in.good()) in >> d.doc;
    in.close();
    std::filesystem::remove(dumpFile);
    return d;
}

} // namespace ly::test
