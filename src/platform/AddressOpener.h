#pragma once
/// Opens a web address in the system's browser or store. Only http and https addresses are
/// opened; anything else (a file, a script, an empty text, an option-like word) is refused with
/// a log line.
#include <string_view>

namespace ly {

class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    /// true when the address was handed to the system.
    virtual bool open(std::string_view url) = 0;
};

} // namespace ly
