// Sound output on SDL: the shared mixer behind one SDL audio device. SDL
// calls the mixer from its own audio thread; the game's plays and stops reach
// it through the buffers' atomic play states, so neither side ever waits for
// the other.
//
// SDL's audio thread wakes every period to fetch more sound, silence or not.
// After a long silence it rests instead: the mixer's call does not return
// until a play request (or the device's closing) wakes it, so an idle game's
// audio thread does not wake at all. The device itself then runs dry, which
// sounds like the silence it was playing. A play request wakes the thread at
// once, and the new sound starts in the period it mixes first, as soon as
// it would have without the rest. Short pauses between sounds (the
// background beat's) keep the device running.

#include <SDL.h>

#include <atomic>
#include <memory>
#include <new>
#include <semaphore>

#include "platform/audio_mixer.h"
#include "platform/sdl/sound_library.h"
#include "platform/sound.h"

namespace platform {

struct AudioDevice {
    SDL_AudioDeviceID id = 0;
    // Made once the device is open, in the format it took, before it runs.
    std::unique_ptr<AudioMixer> mixer;
    // Frames of silence mixed in a row; only the audio thread uses it.
    std::size_t silentFrames = 0;
    // Set while the audio thread rests; whoever clears it posts `wake`.
    std::atomic<bool> resting{false};
    std::binary_semaphore wake{0};
    // Set before the device closes: from then on the audio thread never rests.
    std::atomic<bool> closing{false};
};

namespace {

// The game's primary format: 44100 Hz, 16-bit stereo. A device that wants
// another rate or channel count gets it; the sample type stays 16-bit and
// SDL converts it where the device needs that.
constexpr int OutputRate = 44100;
constexpr Uint8 OutputChannels = 2;
// 10 ms a period: a shot or a stop is heard within that.
constexpr Uint16 PeriodFrames = 441;
// The audio thread rests after this much silence in a row: longer than any
// pause between the background beat's sounds, so a game keeps its device
// running, and the title screen lets it rest.
constexpr std::size_t RestAfterSilentSeconds = 5;

// The one open device, for the calls that reach it through a buffer.
AudioDevice* openDevice = nullptr;

// The audio thread waits until a play request or the closing wakes it. The
// flag is set before the last look at the buffers, and the waker's play
// state is set before it looks at the flag, so one of the two always sees
// the other (hence the full fences on both sides).
void Rest(AudioDevice& device) {
    device.resting.store(true);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (device.mixer->Sounding() || device.closing.load()) {
        // Either it is ours to clear, or a waker cleared it and its post is
        // on the way: take that post rather than leave it for the next rest.
        if (device.resting.exchange(false)) return;
    }
    device.wake.acquire();
}

void Wake(AudioDevice& device) {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (device.resting.exchange(false)) device.wake.release();
}

void SDLCALL MixInto(void* userdata, Uint8* stream, int length) {
    AudioDevice& device = *static_cast<AudioDevice*>(userdata);
    AudioMixer& mixer = *device.mixer;
    const std::size_t frameBytes =
        sizeof(std::int16_t) * static_cast<std::size_t>(mixer.outputChannels());
    const std::size_t frames = static_cast<std::size_t>(length) / frameBytes;
    mixer.Mix(reinterpret_cast<std::int16_t*>(stream), frames);
    device.silentFrames = mixer.Sounding() ? 0 : device.silentFrames + frames;
    if (device.silentFrames >= RestAfterSilentSeconds * mixer.outputRate()) {
        device.silentFrames = 0;
        // This period's silence is handed over when the rest ends.
        Rest(device);
    }
}

void CloseAndFree(AudioDevice* device) {
    if (device->id != 0) SDL_CloseAudioDevice(device->id);
    delete device;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

AudioDevice* OpenAudioDevice() {
    sdl::SilenceSoundLibraryReports();
    if (openDevice != nullptr || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    auto* device = new (std::nothrow) AudioDevice;
    if (device == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = OutputRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = OutputChannels;
    wanted.samples = PeriodFrames;
    wanted.callback = MixInto;
    wanted.userdata = device;
    SDL_AudioSpec obtained{};
    constexpr int Changes = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
    // No sound card, no sound server: this fails, and the game is silent.
    device->id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, Changes);
    if (device->id != 0) {
        device->mixer.reset(new (std::nothrow) AudioMixer(static_cast<std::uint32_t>(obtained.freq),
                                                          obtained.channels));
    }
    if (!device->mixer) {
        CloseAndFree(device);
        return nullptr;
    }
    // A device opens paused; from here on the callback mixes.
    SDL_PauseAudioDevice(device->id, 0);
    openDevice = device;
    return device;
}

bool SetPriorityLevel(AudioDevice&) {
    // SDL shares the device with other programs at every level; the output
    // format is fixed when the device opens.
    return true;
}

AudioBuffer* CreateAudioBuffer(AudioDevice& device, const BufferDescription& description) {
    return device.mixer->CreateBuffer(description);
}

bool SetAudioFormat(AudioBuffer& primary, const WaveFormat& format) {
    return openDevice != nullptr && openDevice->mixer->SetFormat(primary, format);
}

bool LockAudioBuffer(AudioBuffer& buffer, std::uint32_t offset, std::uint32_t bytes,
                     LockFlags flags, LockedRegions& regions) {
    return AudioMixer::Lock(buffer, offset, bytes, flags, regions);
}

bool UnlockAudioBuffer(AudioBuffer& buffer, const LockedRegions& regions) {
    return AudioMixer::Unlock(buffer, regions);
}

bool PlayAudioBuffer(AudioBuffer& buffer, PlayFlags flags) {
    const bool played = AudioMixer::Play(buffer, flags);
    if (played && openDevice != nullptr) Wake(*openDevice);
    return played;
}

bool StopAudioBuffer(AudioBuffer& buffer) { return AudioMixer::Stop(buffer); }

void ReleaseAudioDevice(AudioDevice* device) {
    if (device == nullptr) return;
    // Closing waits for a running callback, so the mixer goes after it; a
    // resting callback is woken first, or the closing would wait for ever.
    device->closing.store(true);
    Wake(*device);
    if (device == openDevice) openDevice = nullptr;
    CloseAndFree(device);
}

}  // namespace platform
