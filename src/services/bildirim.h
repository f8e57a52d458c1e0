#pragma once
/// The start screen's analytics event "BaşlangıçEkran", and the push-messaging registration:
/// it listens for the registration token, which it never writes anywhere.
///   { "name": "Bildirim", "components": [ { "type": "bildirim" } ] }
#include "platform/Analytics.h"
#include "platform/Component.h"

namespace ly {

class TypeRegistry;

class bildirim : public Behaviour {
public:
    /// The registration-token notification: logs "Hazır olan mesajlar " (not the token).
    void OnTokenReceived(const void* sender, const TokenReceivedEventArgs& token);

    void onFirstFrame() override;
    static void registerType(TypeRegistry& r);
};

} // namespace ly
