#pragma once
// Calls from on-screen elements to public operations named in the scene data:
// "Type.method" (or "method": the first component of the node that has it) on a target node.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Reflect.h"

namespace ly {

class Node;
class Component;

class UiBinding {
public:
    struct Target {
        Component* component = nullptr;
        const MethodInfo* method = nullptr;
        explicit operator bool() const { return method != nullptr; }
    };
    /// The component and operation a binding names on a node.
    static Target resolve(Node& node, std::string_view binding);
    /// Calls with an argument written as text in the data, read as the operation takes it.
    static void callWithText(Component& self, Node* target, const std::string& binding,
                             const std::string& arg);
    /// Calls with the element's value (a toggle's bool, a slider's float), converted to what
    /// the operation takes; an operation without argument is called without it.
    static void callWithValue(Component& self, Node* target, const std::string& binding, float value,
                              bool isBool);
    /// A loading check: the binding in `field` names an existing operation whose argument kind
    /// is one of `kinds` (empty: any).
    static void check(Component& self, Node* target, const char* field, const std::string& binding,
                      std::vector<MethodArg::Kind> kinds, std::vector<FieldProblem>& out);
};

} // namespace ly
