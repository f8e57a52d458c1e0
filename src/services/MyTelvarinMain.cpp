#include "services/MyTelvarinMain.h"

#include <string>

#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/Services.h"

namespace ly {

void MyTelvarinMain::registerType(TypeRegistry& r) {
    LY_TYPE(r, MyTelvarinMain) LY_METHOD(TelvarinAnalisticStart);
}

void MyTelvarinMain::TelvarinAnalisticStart() {
    auto* a = Services::get<Analytics>();
    if (!a) return;
    // The outcome comes back on the game thread and only logs: a missing dependency is an
    // error line, never an exception thrown across threads, and the game goes on either way.
    a->checkAndFixDependencies([](DependencyStatus status) {
        if (status == DependencyStatus::Available)
            Log::line("All services are available");
        else
            Log::line(std::string("Error: could not resolve all dependencies: ") +
                      dependencyStatusName(status));
    });
}

} // namespace ly
