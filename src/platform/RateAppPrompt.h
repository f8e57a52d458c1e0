#pragma once
/// The rate-the-app prompt in a scene: the start counter hands it the number of application
/// starts, and the rating service decides whether to ask (see RatingService.h and
/// data/config/rating.json). Without a rating service it does nothing.
///   { "name": "RatePrompt", "components": [ { "type": "RateAppPrompt" } ] }
#include "platform/Component.h"

namespace ly {

class TypeRegistry;

class RateAppPrompt : public Component {
public:
    void init(int applicationStarts);
    static void registerType(TypeRegistry& r);
};

} // namespace ly
