/*
 * Turns elapsed real time into whole frames, has the sources mix them chunk by chunk into one
 * buffer, and queues the result to SDL. All state sits in a single static DeviceState that Open
 * fills after a Close, Close resets, and Advance uses with or without a device. SDL plays only
 * what has been queued, so Advance has to be called regularly.
 */
#include "engine/platform/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/platform/AudioClip.h"
#include "engine/platform/AudioSource.h"

namespace Engine {
namespace {
constexpr int kChunk = 1024;
constexpr int kRate = AudioClip::kSampleRate;
constexpr Uint32 kMaxQueuedBytes = kRate / 5 * sizeof(float);  // 0.2 s: beyond this we are ahead of the device
constexpr int kCushionFrames = kRate / 25;                     // 40 ms of silence first, against underruns

struct DeviceState {
    SDL_AudioDeviceID device = 0;
    bool audioInitialised = false;
    double carry = 0;  // fractional frames between calls
    std::array<float, kChunk> buffer{};
};
DeviceState& S() {
    static DeviceState s;
    return s;
}
}  // namespace

bool AudioDevice::Open(std::string& error) {
    Close();
    auto& s = S();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("cannot start SDL audio: ") + SDL_GetError();
        return false;
    }
    // Set before the device is opened, so that Close undoes SDL_InitSubSystem when the open fails.
    s.audioInitialised = true;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kChunk;
    SDL_AudioSpec have{};
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to the device's format
    if (!s.device) {
        error = std::string("cannot open an audio device: ") + SDL_GetError();
        Close();
        return false;
    }
    s.buffer.fill(0);
    // Whole chunks are queued, so the 1920-frame cushion comes out as two chunks, 2048 frames.
    for (int queued = 0; queued < kCushionFrames; queued += kChunk)
        SDL_QueueAudio(s.device, s.buffer.data(), kChunk * sizeof(float));
    SDL_PauseAudioDevice(s.device, 0);
    return true;
}

void AudioDevice::Close() {
    auto& s = S();
    if (s.device) SDL_CloseAudioDevice(s.device);
    if (s.audioInitialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.device = 0;
    s.audioInitialised = false;
    s.carry = 0;
}

bool AudioDevice::IsOpen() { return S().device != 0; }

// Playback follows real time, device or not, so positions and end notices are the same in headless runs.
void AudioDevice::Advance(float seconds) {
    auto& s = S();
    const double exact = std::max(0.0, double(seconds)) * kRate + s.carry;
    // Only whole frames are mixed: 0.0101 s is 484.8 frames, so 484 now and 0.8 carried, and many
    // short calls lose no time.
    long frames = static_cast<long>(std::floor(exact));
    s.carry = exact - static_cast<double>(frames);
    while (frames > 0) {
        const int n = static_cast<int>(std::min<long>(frames, kChunk));
        std::fill_n(s.buffer.begin(), n, 0.f);
        AudioSource::MixAll(s.buffer.data(), n);
        // The mix has already moved the sources on, so with 0.2 s (38400 bytes) queued this chunk
        // is dropped while positions stay on time.
        if (s.device && SDL_GetQueuedAudioSize(s.device) < kMaxQueuedBytes) {
            // Sources are summed, so the total can pass full scale.
            for (int i = 0; i < n; ++i) s.buffer[i] = std::clamp(s.buffer[i], -1.f, 1.f);
            SDL_QueueAudio(s.device, s.buffer.data(), static_cast<Uint32>(n) * sizeof(float));
        }
        frames -= n;
    }
}

}  // namespace Engine
