#pragma once
/// The component reference for modders: every registered component with its fields (data name,
/// kind, range and unit, required or run-time state) and its operations, as Markdown.
#include <string>

namespace ly {

class TypeRegistry;

std::string fieldDocs(const TypeRegistry& registry);

} // namespace ly
