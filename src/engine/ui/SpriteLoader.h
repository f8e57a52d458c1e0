#pragma once
// Decodes PNG pictures for on-screen images.
#include <memory>
#include <string>

#include "platform/ui/Sprite.h"

namespace ly {

class SpriteLoader {
public:
    /// nullptr with a message when the bytes are not a PNG picture.
    static std::shared_ptr<Sprite> decode(const std::string& bytes, std::string& error);
    /// The "Sprite" asset loader: a path under data/.
    static std::shared_ptr<void> load(const std::string& path, std::string& error);
};

} // namespace ly
