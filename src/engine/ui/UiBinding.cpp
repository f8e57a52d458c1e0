/*
 * Finds operations by the name written in scene data and calls them with a converted argument.
 * Both calls and the loading check go through resolve, on the target node or, without one, on the
 * element's own node. An empty binding means nothing is bound and is passed over; an unknown one
 * is logged by the calls and reported as a problem by check.
 */
#include "engine/ui/UiBinding.h"

#include <cstdlib>

#include "platform/Log.h"
#include "platform/Node.h"

namespace ly {

namespace {

Node& targetNode(Component& self, Node* target) { return target ? *target : self.node(); }

bool parseBool(const std::string& s) { return s == "true" || s == "True" || s == "1"; }

// Fills every form of the argument, whatever the kind: "12.7" gives integer 12 and number 12.7,
// and text that is no number gives 0 for both.
MethodArg argFromText(MethodArg::Kind k, const std::string& text) {
    MethodArg a;
    a.kind = k;
    a.text = text;
    a.flag = parseBool(text);
    a.integer = int(std::strtol(text.c_str(), nullptr, 10));
    a.number = std::strtof(text.c_str(), nullptr);
    return a;
}

std::string formatValue(float v, bool isBool) {
    if (isBool) return v != 0 ? "true" : "false";
    std::string s = std::to_string(v);
    return s;
}

void report(Component& self, Node& target, const std::string& binding) {
    Log::line(self.node().path() + " [" + self.typeName() + "]: no operation \"" + binding +
              "\" on " + target.path());
}

} // namespace

UiBinding::Target UiBinding::resolve(Node& node, std::string_view binding) {
    std::string_view type, method = binding;
    // Split at the first dot; without one the type stays empty and a component of any type may
    // match.
    if (auto dot = binding.find('.'); dot != std::string_view::npos) {
        type = binding.substr(0, dot);
        method = binding.substr(dot + 1);
    }
    for (size_t i = 0; i < node.componentCount(); ++i) {
        Component* c = node.component(i);
        if (!c->type() || c->destroyPending()) continue;
        if (!type.empty() && c->typeName() != type) continue;
        // A component without the method does not end the search; a later one may still have it.
        if (const MethodInfo* m = c->type()->findMethod(method)) return {c, m};
    }
    return {};
}

void UiBinding::callWithText(Component& self, Node* target, const std::string& binding,
                             const std::string& arg) {
    if (binding.empty()) return;
    Node& n = targetNode(self, target);
    Target t = resolve(n, binding);
    if (!t) return report(self, n, binding);
    t.method->call(t.component, argFromText(t.method->argKind, arg));
}

void UiBinding::callWithValue(Component& self, Node* target, const std::string& binding, float value,
                              bool isBool) {
    if (binding.empty()) return;
    Node& n = targetNode(self, target);
    Target t = resolve(n, binding);
    if (!t) return report(self, n, binding);
    MethodArg a = argFromText(t.method->argKind, formatValue(value, isBool));
    // The text form is too poor to read back: 1 becomes "1.000000", which parseBool takes as
    // false, and small fractions lose digits. The value itself is therefore written over the
    // parsed fields.
    a.flag = value != 0;
    a.number = value;
    // The cast drops the fraction: 2.9 becomes 2 and -2.9 becomes -2.
    a.integer = int(value);
    t.method->call(t.component, a);
}

void UiBinding::check(Component& self, Node* target, const char* field, const std::string& binding,
                      std::vector<MethodArg::Kind> kinds, std::vector<FieldProblem>& out) {
    if (binding.empty()) return;
    Node& n = targetNode(self, target);
    Target t = resolve(n, binding);
    if (!t) {
        out.push_back({field, "no public operation \"" + binding + "\" on " + n.path()});
        return;
    }
    if (kinds.empty()) return;
    for (auto k : kinds)
        if (k == t.method->argKind) return;
    out.push_back({field, "operation \"" + binding + "\" takes an argument this element cannot pass"});
}

} // namespace ly
