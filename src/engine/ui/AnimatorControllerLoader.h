#pragma once
// Reads an animator state machine from its JSON text (format in platform/ui/AnimatorController.h).
#include <memory>
#include <string>

#include "platform/ui/AnimatorController.h"

namespace ly {

class AnimatorControllerLoader {
public:
    /// nullptr with a message naming the first problem when the text is not a valid controller.
    static std::shared_ptr<AnimatorController> parse(const std::string& text, std::string& error);
    /// The "AnimatorController" asset loader: a path under data/.
    static std::shared_ptr<void> load(const std::string& path, std::string& error);
};

} // namespace ly
