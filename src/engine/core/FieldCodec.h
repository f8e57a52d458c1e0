#pragma once
/// Converts component fields between their C++ members and JSON, for the loader and the dump.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Reflect.h"

namespace ly {

class Node;

/// A reference read from data, resolved once every object exists.
struct PendingRef {
    RefBase* slot = nullptr;          ///< where the target goes
    const FieldInfo* field = nullptr; ///< for the type check and messages
    std::string path;                 ///< as written
    Node* fileRoot = nullptr;         ///< relative paths start here (nullptr: the scene)
    Component* owner = nullptr;       ///< for messages
    std::string file;                 ///< for messages
    /// "FILE: /obj [Type].field", made only when a message needs it.
    std::string where() const;
};

struct FieldReadContext {
    std::vector<PendingRef>* refs = nullptr;
    Node* fileRoot = nullptr;
    Component* owner = nullptr;
    const std::string* file = nullptr;
};

/// Reads a value into a field (or list element) of the given kind; returns an error text or "".
std::string readFieldValue(const FieldInfo& f, FieldKind kind, void* addr, const nlohmann::json& v,
                           FieldReadContext& ctx);
/// Writes a field (or list element) of the given kind as JSON (in the dump's ordered form).
nlohmann::ordered_json writeFieldValue(const FieldInfo& f, FieldKind kind, void* addr);
/// A JSON number that fits a float exactly enough (finite, within float range).
bool jsonFloat(const nlohmann::json& v, float& out);
/// A JSON whole number within 32 bits.
bool jsonInt(const nlohmann::json& v, int& out);
/// Describes a JSON value for messages: "fast" in quotes, numbers as written, "an array".
std::string describeJson(const nlohmann::json& v);
/// Where an object lives, for references and the dump: its path, or the path of its node.
std::string objectPath(const Object* o);

} // namespace ly
