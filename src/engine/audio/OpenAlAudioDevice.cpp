/*
 * Plays sources through OpenAL. Each frame update() compares what a source asks for with its
 * voices, one for the clip and one per one-shot, and writes the play state and position back;
 * endFrame() then frees the voices of sources that were not updated or are gone. Sample data lies
 * in buffers shared by the voices of a clip and dropped in stopAll() once that clip has expired.
 * Where OpenAL grants no voice, time is counted from dt instead, so sounds still come to their
 * end.
 */
#include "engine/audio/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/BackendAccess.h"
#include "platform/AudioSource.h"

namespace ly {

namespace {

ALCdevice* dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* ctx(void* p) { return static_cast<ALCcontext*>(p); }

// The world is left-handed (+Z forward); OpenAL is right-handed, so Z is mirrored on the way in.
void alVec(ALfloat* out, Vec3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// Starts from stopped, so a query that fails reads as a sound that has ended.
ALint stateOf(ALuint source) {
    ALint st = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &st);
    return st;
}

// Runs each frame, so a changed volume, pitch or position reaches a sound already playing. OpenAL
// refuses negative gains and pitches, hence the limits; a one-shot scaled by 2 at a gain of 0.8 is
// held at 1.
void applyMix(ALuint source, const AudioSource& s, const SourceMix& mix, float gain, bool loop) {
    ALfloat p[3];
    alVec(p, mix.position);
    alSourcef(source, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
    alSourcef(source, AL_PITCH, std::max(s.pitch, 0.0f));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, mix.headRelative ? AL_TRUE : AL_FALSE);
    alSourcefv(source, AL_POSITION, p);
    alSourcef(source, AL_REFERENCE_DISTANCE, std::max(s.minDistance, 0.001f));
    alSourcef(source, AL_MAX_DISTANCE, std::max(s.maxDistance, s.minDistance));
}

std::unique_ptr<OpenAlAudioDevice> failOpen(std::string& error, std::string why, ALCdevice* d) {
    if (d) alcCloseDevice(d);
    error = std::move(why);
    return nullptr;
}

} // namespace

OpenAlAudioDevice::OpenAlAudioDevice(void* device, void* context, std::string name)
    : device_(device), context_(context), name_(std::move(name)) {
    makeCurrent();
    // Full gain up to minDistance, then falling with distance until maxDistance, where it stays.
    // With a minDistance of 2, a sound 8 m away is heard at 2 / 8 = 0.25 of its gain.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::openDefault(std::string& error) {
    ALCdevice* d = alcOpenDevice(nullptr);
    if (!d) return failOpen(error, "no sound device could be opened", nullptr);
    ALCcontext* c = alcCreateContext(d, nullptr);
    if (!c) return failOpen(error, "the sound device refused a context", d);
    const ALCchar* n = alcGetString(d, ALC_DEVICE_SPECIFIER);
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(d, c, n ? n : "sound card"));
}

// A loopback device sends nothing to a sound card; its mix is fetched with render(). It is an
// OpenAL Soft extension, so its functions are looked up by name at run time.
std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::openLoopback(int sampleRate,
                                                                   std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return failOpen(error, "the OpenAL library has no loopback device", nullptr);
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* d = open ? open(nullptr) : nullptr;
    if (!d) return failOpen(error, "the loopback device could not be opened", nullptr);
    // These attributes fix what render() writes: interleaved stereo floats, so its buffer must
    // hold 2 * frames values.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    ALCcontext* c = alcCreateContext(d, attrs);
    if (!c) return failOpen(error, "the loopback device refused stereo float output", d);
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(d, c, "loopback"));
}

// The order matters: OpenAL will not delete a buffer still attached to a source, so the voices go
// first; the context must not be current when destroyed, and the device closes after its context.
OpenAlAudioDevice::~OpenAlAudioDevice() {
    stopAll();
    for (auto& [key, b] : buffers_) alDeleteBuffers(1, &b.id);
    buffers_.clear();
    if (alcGetCurrentContext() == ctx(context_)) alcMakeContextCurrent(nullptr);
    alcDestroyContext(ctx(context_));
    alcCloseDevice(dev(device_));
}

// OpenAL calls act on the current context, not on a device object. update() and endFrame() do not
// select it themselves; they rely on setListener() having done so earlier in the frame.
void OpenAlAudioDevice::makeCurrent() const {
    if (alcGetCurrentContext() != ctx(context_)) alcMakeContextCurrent(ctx(context_));
}

void OpenAlAudioDevice::render(float* out, int frames) {
    makeCurrent();
    // Looked up once and kept; without the extension, out is left untouched.
    static auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (renderSamples) renderSamples(dev(device_), out, frames);
}

size_t OpenAlAudioDevice::voiceCount() const {
    size_t n = 0;
    for (auto& [key, v] : voices_) {
        n += v.clip ? 1 : 0;
        for (auto& shot : v.shots) n += shot.source ? 1 : 0;
    }
    return n;
}

void OpenAlAudioDevice::setListener(Vec3 position, Vec3 forward, Vec3 up) {
    makeCurrent();
    ALfloat p[3], o[6];
    alVec(p, position);
    alVec(o, forward);
    alVec(o + 3, up);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, o);
}

unsigned OpenAlAudioDevice::newVoice() {
    // Clears any older error, so the check below speaks for this call alone. A result of 0 means
    // no voice was to be had, and the callers carry on without one.
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    return alGetError() == AL_NO_ERROR ? s : 0;
}

// Uploads a clip at its first use and hands out the same buffer afterwards. The entry holds the
// clip weakly, so a buffer does not keep its clip in memory. The result is 0 for a missing clip or
// a failed upload.
unsigned OpenAlAudioDevice::bufferFor(const std::shared_ptr<void>& clipData) {
    auto* clip = static_cast<const AudioClip*>(clipData.get());
    if (!clip) return 0;
    Buffer& b = buffers_[clip];
    if (b.id && b.clip.lock() == clipData) return b.id;
    if (b.id) alDeleteBuffers(1, &b.id); // a freed clip's address was reused
    alGetError();
    alGenBuffers(1, &b.id);
    alBufferData(b.id, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 clip->samples.data(), ALsizei(clip->samples.size() * sizeof(int16_t)),
                 clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b.id);
        buffers_.erase(clip);
        return 0;
    }
    b.clip = clipData;
    return b.id;
}

void OpenAlAudioDevice::update(AudioSource& s, const SourceMix& mix, float dt) {
    Voices& v = voices_[s.serial()];
    v.owner.reset(&s);
    v.seen = true;
    updateClip(s, v, mix, dt);
    updateShots(s, v, mix, dt);
    BackendAccess::oneShotsPlaying(s) = int(BackendAccess::oneShots(s).size());
}

// The source asks (play, pause, stop); the card answers whether the clip is still playing
// and where in it.
void OpenAlAudioDevice::updateClip(AudioSource& s, Voices& v, const SourceMix& mix, float dt) {
    const bool wantPlay = BackendAccess::playing(s);
    // Paused with nothing to resume counts as stopped, so such a source holds no voice.
    const bool wantPause = BackendAccess::paused(s) && BackendAccess::resumeClip(s);
    if (!v.clip && (wantPlay || wantPause)) v.clip = newVoice();
    if (!v.clip) {
        SilentAudioDevice::advanceClip(s, BackendAccess::paused(s) ? 0.0f : dt);
        return;
    }
    applyMix(v.clip, s, mix, mix.gain, s.loop);
    // A new generation means play() was called since the last look. The voice is stopped first
    // because OpenAL refuses to change the buffer of a playing or paused source.
    if (BackendAccess::playGeneration(s) != v.generation) {
        v.generation = BackendAccess::playGeneration(s);
        alSourceStop(v.clip);
        alSourcei(v.clip, AL_BUFFER, ALint(bufferFor(s.clip.data)));
        if (wantPlay || wantPause) alSourcePlay(v.clip);
        // A clip played and paused within one frame is started and halted at once. Otherwise it
        // would never reach the paused state, and on unPause the branch below would take it for
        // ended.
        if (wantPause) alSourcePause(v.clip);
    } else {
        const ALint st = stateOf(v.clip);
        // A paused voice counts as sounding, so only one that ran out while still wanted is taken
        // as ended. A looping voice does not run out.
        const bool sounding = st == AL_PLAYING || st == AL_PAUSED;
        if (wantPlay && st == AL_PAUSED) alSourcePlay(v.clip);
        else if (wantPlay && !sounding) BackendAccess::playing(s) = false; // the clip came to its end
        else if (wantPause && st == AL_PLAYING) alSourcePause(v.clip);
        else if (!wantPlay && !wantPause && sounding) alSourceStop(v.clip);
    }
    ALfloat offset = 0;
    // The play state is read again because the branch above may just have cleared it; a clip that
    // has ended reports time 0.
    if (BackendAccess::playing(s) || wantPause) alGetSourcef(v.clip, AL_SEC_OFFSET, &offset);
    BackendAccess::time(s) = offset;
    if (!BackendAccess::playing(s) && !wantPause) { // a quiet source gives its voice back
        alDeleteSources(1, &v.clip);
        v.clip = 0;
    }
}

void OpenAlAudioDevice::updateShots(AudioSource& s, Voices& v, const SourceMix& mix, float dt) {
    // Voices of one-shots the source no longer has (stop() ends them all).
    auto& shots = BackendAccess::oneShots(s);
    std::erase_if(v.shots, [&](const ShotVoice& sv) {
        const bool kept =
            std::any_of(shots.begin(), shots.end(), [&](auto& shot) { return shot.id == sv.id; });
        if (!kept && sv.source) alDeleteSources(1, &sv.source);
        return !kept;
    });
    // Ended shots are only noted here and removed after the loop, since erasing from the list
    // while walking it would break the iteration.
    std::vector<unsigned> ended;
    const bool paused = BackendAccess::paused(s);
    for (auto& shot : shots) {
        auto it = std::find_if(v.shots.begin(), v.shots.end(),
                               [&](const ShotVoice& sv) { return sv.id == shot.id; });
        if (it == v.shots.end()) {
            ShotVoice sv{shot.id, newVoice()};
            if (sv.source) {
                alSourcei(sv.source, AL_BUFFER, ALint(bufferFor(shot.clip.data)));
                applyMix(sv.source, s, mix, mix.gain * shot.volumeScale, false);
                alSourcePlay(sv.source);
            }
            // Recorded even when no voice was granted: the next frame then finds the entry and
            // counts its time instead of trying to start the shot again.
            v.shots.push_back(sv);
            continue;
        }
        if (!it->source) { // no voice: keep its time as the silent device would
            // At pitch 1.5 a frame of 0.02 s moves the shot on by 0.03 s, as a faster sound ends
            // sooner.
            shot.time += paused ? 0.0f : dt * std::max(s.pitch, 0.0f);
            if (shot.time >= shot.clip->length()) {
                ended.push_back(shot.id);
                v.shots.erase(it);
            }
            continue;
        }
        applyMix(it->source, s, mix, mix.gain * shot.volumeScale, false);
        const ALint st = stateOf(it->source);
        if (paused && st == AL_PLAYING) alSourcePause(it->source);
        else if (!paused && st == AL_PAUSED) alSourcePlay(it->source);
        else if (st == AL_STOPPED) {
            ended.push_back(shot.id);
            alDeleteSources(1, &it->source);
            v.shots.erase(it);
            continue;
        }
        ALfloat offset = 0;
        alGetSourcef(it->source, AL_SEC_OFFSET, &offset);
        shot.time = offset;
    }
    std::erase_if(shots, [&](auto& shot) {
        return std::find(ended.begin(), ended.end(), shot.id) != ended.end();
    });
}

// Deleting an OpenAL source also stops it, so no stop call is needed. The entry itself stays in
// the map for the caller to erase.
void OpenAlAudioDevice::release(Voices& v) {
    if (v.clip) alDeleteSources(1, &v.clip);
    for (auto& sv : v.shots)
        if (sv.source) alDeleteSources(1, &sv.source);
    v.clip = 0;
    v.shots.clear();
}

void OpenAlAudioDevice::endFrame() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!it->second.seen || !it->second.owner) {
            release(it->second);
            it = voices_.erase(it);
        } else {
            // Cleared for the next frame, in which update() must set it again or the voices are
            // released.
            it->second.seen = false;
            ++it;
        }
    }
}

void OpenAlAudioDevice::stopAll() {
    makeCurrent();
    for (auto& [key, v] : voices_) release(v);
    voices_.clear();
    // Comes after the voices are released, when no source holds a buffer any more. Buffers of
    // clips still in use elsewhere stay and need no second upload.
    dropUnusedBuffers();
}

void OpenAlAudioDevice::dropUnusedBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace ly
