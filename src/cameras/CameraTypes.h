#pragma once
/// Registration of this folder's behaviours; the runner calls it once per process.

namespace ly {
class TypeRegistry;
void registerCameraTypes(TypeRegistry& r);
} // namespace ly
