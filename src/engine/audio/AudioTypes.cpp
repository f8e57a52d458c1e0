// Component types and module of this subsystem.
#include "engine/EngineTypes.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/OpenAlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "platform/Asset.h"
#include "platform/AudioClip.h"
#include "platform/AudioMixerSwitch.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Reflect.h"

namespace ly {

namespace {
// The loader behind the clip asset type: an unreadable file and an unusable WAV both come back as
// null with the reason in error.
std::shared_ptr<void> loadClip(const std::string& path, std::string& error) {
    std::string bytes;
    if (!readDataFile(path, bytes)) {
        error = "the file cannot be read";
        return nullptr;
    }
    return AudioClip::fromWav(bytes, path, error);
}
} // namespace

void registerAudioTypes(TypeRegistry& r) {
    registerAssetLoader(AudioClip::kAssetType, loadClip);
    AudioSource::registerType(r);
    AudioMixerSwitch::registerType(r);
}

// A module is returned in either case: when the card cannot be opened, the reason is logged and
// the silent device takes its place, so the rest of the engine needs no check for missing sound.
std::unique_ptr<Module> makeAudioModule(bool silent) {
    if (!silent) {
        std::string why;
        if (auto card = OpenAlAudioDevice::openDefault(why)) {
            Log::line("Audio: " + card->name());
            return std::make_unique<AudioModule>(std::move(card));
        }
        Log::line("Audio: " + why + "; the game goes on without sound");
    }
    return std::make_unique<AudioModule>(std::make_unique<SilentAudioDevice>());
}

} // namespace ly
