#pragma once
/// Writes a whole output file (a screenshot, a dump) so that a failure leaves what was there:
/// the bytes go to a fresh file beside the target, are synced, then renamed over it. Only that
/// fresh file is ever removed, and a target that is not a plain file is never replaced.
#include <string>
#include <string_view>

namespace ly {

/// False with the reason ("No space left on device") when the file could not be written.
bool replaceFile(const std::string& path, std::string_view bytes, std::string* why = nullptr);

} // namespace ly
