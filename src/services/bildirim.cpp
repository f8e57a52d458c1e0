/*
 * Logs the start-screen event first, then subscribes to the token notification through a weak
 * handle, which forwards to OnTokenReceived only while this component exists. Without an analytics
 * service the event is dropped and no subscription is made.
 */
#include "services/bildirim.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reflect.h"
#include "platform/Services.h"
#include "services/MyQuizAnalytics.h"

namespace ly {

void bildirim::registerType(TypeRegistry& r) { LY_TYPE(r, bildirim); }

void bildirim::onFirstFrame() {
    MyQuizAnalytics::LogLevelStartEvent("BaşlangıçEkran");
    auto* a = Services::get<Analytics>();
    if (!a) return;
    Ref<bildirim> self = this; // the token may arrive after this scene has gone
    a->onTokenReceived([self](const void* sender, const TokenReceivedEventArgs& args) {
        if (self) self->OnTokenReceived(sender, args);
    });
}

void bildirim::OnTokenReceived(const void*, const TokenReceivedEventArgs&) {
    Log::line("Hazır olan mesajlar ");
}

} // namespace ly
