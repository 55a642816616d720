/*
 * Plays clips through OpenAL, with one State shared by the device and its sources. A source given
 * a clip asks the State for that clip's buffer, which is uploaded on first use and then shared.
 * Sources and State point at each other with raw pointers: a dying source strikes itself from the
 * list, and a closing device releases the sources still on it. OpenAL calls act on the current
 * context, so entry points make their own current first. Failures end in silence: a silent device,
 * a silent source or buffer 0.
 */
#include "platform/audio/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "platform/audio/SilentAudioDevice.h"

namespace unstack::platform {

namespace {
class AlSource;
}

// Has no destructor of its own: the device's destructor frees the handles, in the order OpenAL
// needs.
struct OpenAlAudioDevice::State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    // Keyed by the clip's address; the weak pointer tells a live clip from a dead one whose
    // address has been reused. A clip attached to a source is always alive (the source holds it),
    // so an expired entry's buffer is attached nowhere and can go.
    struct Buffer {
        std::weak_ptr<const engine::AudioClip> clip;
        ALuint buffer = 0;  // 0: the clip cannot be played
    };
    std::unordered_map<const engine::AudioClip*, Buffer> buffers;
    std::vector<AlSource*> sources;
    bool warnedVoiceLimit = false;

    // Several devices may be open at once (tests do it): each call works on its own context.
    void MakeCurrent() const {
        // The current context is shared by the whole process, so another device may have changed
        // it since the last call.
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    ALuint BufferFor(const std::shared_ptr<const engine::AudioClip>& clip);
    void Forget(AlSource* source) { std::erase(sources, source); }

private:
    void DropExpiredBuffers();
};

namespace {

constexpr const char* kSilentLine = "No audio device: the game plays on silently";

// Is either live or released. Release sets device_ to null, and from then on the public calls
// return before touching OpenAL or the State, which may be gone.
class AlSource final : public engine::IAudioSource {
public:
    AlSource(OpenAlAudioDevice::State* device, ALuint source) : device_(device), source_(source) {}

    ~AlSource() override {
        if (device_ == nullptr) return;
        // Release clears device_, so the pointer is kept here for striking this source from the
        // list.
        OpenAlAudioDevice::State* device = device_;
        Release();
        device->Forget(this);
    }
    AlSource(const AlSource&) = delete;
    AlSource& operator=(const AlSource&) = delete;

    void SetClip(std::shared_ptr<const engine::AudioClip> clip) override {
        if (device_ == nullptr) return;
        device_->MakeCurrent();
        // OpenAL refuses a new buffer on a playing source.
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        // The old clip is still held in clip_ during this call, so its entry cannot expire and be
        // deleted meanwhile. A null or unplayable clip gives 0 and leaves the source without a
        // buffer.
        buffer_ = clip ? device_->BufferFor(clip) : 0;
        if (buffer_ != 0) alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_));
        // Only now may the previous clip go: its buffer is no longer attached here.
        clip_ = std::move(clip);
    }

    void SetVolume(float volume) override {
        if (device_ == nullptr) return;
        // clamp would let NaN through, since every comparison with it is false. So 1.5 becomes 1,
        // -0.2 becomes 0 and NaN becomes 0.
        const float gain = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
        device_->MakeCurrent();
        alSourcef(source_, AL_GAIN, gain);
    }

    void Play() override {
        if (device_ == nullptr || buffer_ == 0) return;
        device_->MakeCurrent();
        // Rewinding makes Play start at the first sample, even on a source that is still playing.
        alSourceRewind(source_);
        alSourcePlay(source_);
    }

    void Stop() override {
        if (device_ == nullptr) return;
        device_->MakeCurrent();
        alSourceStop(source_);
    }

    bool IsPlaying() const override {
        if (device_ == nullptr) return false;
        device_->MakeCurrent();
        // Stands as the answer if the query fails and writes nothing.
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    void SetLoop(bool loop) override {
        if (device_ == nullptr) return;
        device_->MakeCurrent();
        alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }

    // Gives the OpenAL source back; the object stays, silent. The device's registry is the
    // caller's business.
    void Release() {
        // Needs a live device_, so it may run only once per source: the destructor checks for null
        // first, and the closing device empties its list afterwards.
        device_->MakeCurrent();
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
        device_ = nullptr;
        buffer_ = 0;
        clip_.reset();
    }

private:
    OpenAlAudioDevice::State* device_;  // null once released
    ALuint source_;
    ALuint buffer_ = 0;
    // Keeps the clip alive while its buffer is attached, which is what stops the State from
    // deleting that buffer.
    std::shared_ptr<const engine::AudioClip> clip_;
};

}  // namespace

// Needs a non-null clip and this State's context made current, both seen to by SetClip. A result
// of 0 means the clip stays silent.
ALuint OpenAlAudioDevice::State::BufferFor(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (auto found = buffers.find(clip.get()); found != buffers.end()) {
        // A live entry is returned even when its buffer is 0, so an unplayable clip is neither
        // retried nor warned about again. An expired one belongs to an earlier clip at the same
        // address, and reusing it would play the wrong sound.
        if (!found->second.clip.expired()) return found->second.buffer;
        if (found->second.buffer != 0) alDeleteBuffers(1, &found->second.buffer);
        buffers.erase(found);
    }
    // Dead clips are swept only when a clip is not found, so a buffer may outlast its clip until
    // the next new clip or the device's end.
    DropExpiredBuffers();

    Buffer entry{clip, 0};
    // OpenAL takes the size as a signed int: 1,073,741,823 samples make 2,147,483,646 bytes and
    // just fit, while one more goes past INT_MAX.
    const auto bytes = clip->samples.size() * sizeof(std::int16_t);
    if (clip->samples.empty() || clip->sampleRate <= 0) {
        engine::Log::Warning("Audio clip \"" + clip->name +
                             "\" is empty or has no sample rate: it stays silent");
    } else if (bytes > static_cast<std::size_t>(INT_MAX)) {
        engine::Log::Warning("Audio clip \"" + clip->name + "\" is too long to load: it stays silent");
    } else {
        alGetError();  // errors are sticky; start clean
        alGenBuffers(1, &entry.buffer);
        if (alGetError() == AL_NO_ERROR) {
            alBufferData(entry.buffer, AL_FORMAT_MONO16, clip->samples.data(), static_cast<ALsizei>(bytes),
                         clip->sampleRate);
            if (alGetError() != AL_NO_ERROR) {
                // The name was generated although the upload failed, so it is given back before 0
                // marks the clip as unplayable.
                alDeleteBuffers(1, &entry.buffer);
                entry.buffer = 0;
            }
        } else {
            entry.buffer = 0;
        }
        if (entry.buffer == 0) {
            engine::Log::Warning("Audio clip \"" + clip->name + "\" could not be loaded: it stays silent");
        }
    }
    // Failures are stored too. The address is sure to be free here, as any old entry was erased
    // above.
    return buffers.emplace(clip.get(), std::move(entry)).first->second.buffer;
}

void OpenAlAudioDevice::State::DropExpiredBuffers() {
    std::erase_if(buffers, [](auto& item) {
        if (!item.second.clip.expired()) return false;
        if (item.second.buffer != 0) alDeleteBuffers(1, &item.second.buffer);
        return true;
    });
}

std::unique_ptr<engine::IAudioDevice> OpenAlAudioDevice::Open(const char* deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName);
    ALCcontext* context = device != nullptr ? alcCreateContext(device, nullptr) : nullptr;
    if (context != nullptr && alcMakeContextCurrent(context) == ALC_TRUE) {
        auto state = std::make_unique<State>();
        state->device = device;
        state->context = context;
        // The constructor is private, so make_unique cannot reach it.
        return std::unique_ptr<engine::IAudioDevice>(new OpenAlAudioDevice(std::move(state)));
    }
    // Undoes whichever steps succeeded, the context before the device, since a device with a
    // context left cannot be closed.
    if (context != nullptr) alcDestroyContext(context);
    if (device != nullptr) alcCloseDevice(device);
    engine::Log::Info(kSilentLine);
    return std::make_unique<SilentAudioDevice>();
}

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<State> state) : state_(std::move(state)) {}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    // The order matters: sources let go of their buffers first, as OpenAL won't delete an attached
    // one, then the buffers go, then the context, and the device last.
    state_->MakeCurrent();
    if (!state_->sources.empty()) {
        engine::Log::Warning("Audio device closed with " + std::to_string(state_->sources.size()) +
                             " sources still alive: they are silent from now on");
        // Release leaves the list alone, so walking it here is sound. The objects still belong to
        // their owners, whose later destruction finds device_ null and does nothing.
        for (AlSource* source : state_->sources) source->Release();
        state_->sources.clear();
    }
    for (auto& [clip, entry] : state_->buffers) {
        if (entry.buffer != 0) alDeleteBuffers(1, &entry.buffer);
    }
    state_->buffers.clear();
    // A context should not be current when it is destroyed.
    if (alcGetCurrentContext() == state_->context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(state_->context);
    alcCloseDevice(state_->device);
}

std::unique_ptr<engine::IAudioSource> OpenAlAudioDevice::CreateSource() {
    state_->MakeCurrent();
    // Clears any earlier error, so that the check below speaks only for alGenSources.
    alGetError();
    ALuint name = 0;
    alGenSources(1, &name);
    if (alGetError() != AL_NO_ERROR) {
        // The flag is never reset, so the warning comes once per device, even if voices become
        // free and run out again.
        if (!state_->warnedVoiceLimit) {
            engine::Log::Warning("No more audio voices: further sounds are silent");
            state_->warnedVoiceLimit = true;
        }
        return std::make_unique<SilentAudioSource>();
    }
    // UI sounds: fixed at the listener, never attenuated by distance.
    alSourcei(name, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(name, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(name, AL_ROLLOFF_FACTOR, 0.0f);
    auto source = std::make_unique<AlSource>(state_.get(), name);
    // The caller owns the source; this raw pointer stays valid because the source's destructor
    // removes it.
    state_->sources.push_back(source.get());
    return source;
}

}  // namespace unstack::platform
