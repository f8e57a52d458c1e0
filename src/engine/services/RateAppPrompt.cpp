/*
 * Passes the application start count on to the registered RatingService; with none registered the
 * call does nothing.
 */
#include "platform/RateAppPrompt.h"

#include "platform/RatingService.h"
#include "platform/Reflect.h"
#include "platform/Services.h"

namespace ly {

void RateAppPrompt::registerType(TypeRegistry& r) { LY_TYPE(r, RateAppPrompt) LY_METHOD(init); }

void RateAppPrompt::init(int applicationStarts) {
    if (auto* rating = Services::get<RatingService>()) rating->init(applicationStarts);
}

} // namespace ly
