#pragma once
/// Counts the application starts under "gameOpenCounter" each time its scene comes up and
/// hands the count to the rate-the-app prompt, which decides whether to ask.
///   { "name": "GameManagerr", "components": [
///       { "type": "RateAppPrompt" },
///       { "type": "GameManagerr", "ratePrompt": "/GameManagerr" } ] }
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/RateAppPrompt.h"

namespace ly {

class TypeRegistry;

class GameManagerr : public Behaviour {
public:
    Ref<RateAppPrompt> ratePrompt; ///< the scene's rate-the-app prompt

    /// The start counter step; once, before the first frame.
    void Init();

    void onFirstFrame() override { Init(); }
    static void registerType(TypeRegistry& r);
};

} // namespace ly
