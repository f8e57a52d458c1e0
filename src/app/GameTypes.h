#pragma once
/// Registers every component type (engine and game) once per process.

namespace ly {
void registerAllTypes();
} // namespace ly
