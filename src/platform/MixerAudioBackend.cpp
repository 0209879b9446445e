/*
 * Plays clips through SDL_mixer, with channel 0 for music and the others for effects. Open brings
 * up the audio subsystem and then the device, and undoes the earlier steps if a later one fails.
 * Play turns a clip into 16-bit samples cached by clip id and pitch, picks a channel and records
 * the voice id in that channel's slot; SetGain, Stop and IsPlaying find the channel again through
 * that id. Music gain is not set on the channel but handed as a target to an effect on the audio
 * thread.
 */
#include "platform/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/AudioResampler.h"
#include "platform/LoadedLibrary.h"
#include "platform/SdlLibrary.h"

namespace lumo {

namespace {

// Set only once Open has fully succeeded and cleared by the destructor, so at most one backend
// holds the process-wide mixer state.
bool g_open = false;

const SdlLibrary& Sdl() {
    return SdlLibrary::Get();
}

// SDL_mixer, loaded when a device is first opened: headless runs never load it.
struct MixerLibrary {
    LoadedLibrary lib{"libSDL2_mixer-2.0.so.0"};
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_FadeOutChannel) FadeOutChannel = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_GroupChannels) GroupChannels = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&::Mix_RegisterEffect) RegisterEffect = nullptr;
    decltype(&::Mix_ReserveChannels) ReserveChannels = nullptr;
    decltype(&::Mix_UnregisterAllEffects) UnregisterAllEffects = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;

    MixerLibrary() {
        lib.Bind(AllocateChannels, "Mix_AllocateChannels");
        lib.Bind(CloseAudio, "Mix_CloseAudio");
        lib.Bind(FadeOutChannel, "Mix_FadeOutChannel");
        lib.Bind(FreeChunk, "Mix_FreeChunk");
        lib.Bind(GroupChannels, "Mix_GroupChannels");
        lib.Bind(HaltChannel, "Mix_HaltChannel");
        lib.Bind(OpenAudioDevice, "Mix_OpenAudioDevice");
        lib.Bind(PlayChannelTimed, "Mix_PlayChannelTimed");
        lib.Bind(Playing, "Mix_Playing");
        lib.Bind(QuerySpec, "Mix_QuerySpec");
        lib.Bind(QuickLoad_RAW, "Mix_QuickLoad_RAW");
        lib.Bind(RegisterEffect, "Mix_RegisterEffect");
        lib.Bind(ReserveChannels, "Mix_ReserveChannels");
        lib.Bind(UnregisterAllEffects, "Mix_UnregisterAllEffects");
        lib.Bind(Volume, "Mix_Volume");
    }
};

MixerLibrary& Mixer() {
    static MixerLibrary m;
    return m;
}

// Music gain changes glide over this time (full scale), so a fade in steps sounds continuous.
constexpr float kGlideSeconds = 0.25f;
// A music stop fades this fast instead of cutting the wave mid-cycle.
constexpr int kMusicStopMs = 30;

// Runs on SDL_mixer's audio thread and scales the music samples in place. len is in bytes: 2048
// bytes of mono 16-bit sound are 1024 frames. The gain moves once per frame, so all channels of a
// frame get the same factor.
void GlideEffect(int, void* stream, int len, void* udata) {
    auto* g = static_cast<MixerAudioBackend::Glide*>(udata);
    auto* s = static_cast<int16_t*>(stream);
    int frames = len / int(sizeof(int16_t)) / g->channels;
    float target = g->target.load(std::memory_order_relaxed);
    float cur = g->current;
    for (int f = 0; f < frames; ++f) {
        // The clamp makes the last step just the remaining distance, so the gain does not swing
        // around its target.
        if (cur != target) cur += std::clamp(target - cur, -g->stepPerFrame, g->stepPerFrame);
        for (int c = 0; c < g->channels; ++c, ++s) *s = int16_t(std::lrint(float(*s) * cur));
    }
    g->current = cur;
}

// Maps 0..1 onto SDL_mixer's 0..128 scale: 0.5 gives 64, and anything above 1 gives 128.
int ToMixVolume(float gain) {
    return int(std::lrint(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

// The chunk points into pcm instead of copying it, so pcm must not be resized once the chunk
// exists. The destructor body runs before pcm is destroyed, so the header goes first.
struct MixerAudioBackend::Converted {
    std::vector<int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
    ~Converted() {
        if (chunk) Mixer().FreeChunk(chunk);  // frees the header only; pcm is ours
    }
};

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& why) {
    if (g_open) {
        why = "an audio device is already open";
        return nullptr;
    }
    if (!Mixer().lib.ok()) {
        why = "SDL_mixer: " + Mixer().lib.error();
        return nullptr;
    }
    if (!Sdl().ok()) {
        why = Sdl().error();
        return nullptr;
    }
    if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = Sdl().GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts for the device, and our chunks stay 16-bit. Every
    // sound is mono, so the mix is too: a stereo mix would only hold each sample twice.
    if (Mixer().OpenAudioDevice(AudioClip::kDefaultRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        why = Sdl().GetError();
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mixer().QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS || channels < 1) {
        why = "the device did not take 16-bit samples";
        Mixer().CloseAudio();
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mixer().AllocateChannels(1 + kEffectChannels);
    Mixer().ReserveChannels(1);  // channel 0 is music; Mix never picks it for effects
    Mixer().GroupChannels(1, kEffectChannels, 1);
    g_open = true;
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(frequency, channels));
}

MixerAudioBackend::MixerAudioBackend(int frequency, int channels)
    : frequency_(frequency),
      channels_(channels),
      channelVoice_(1 + kEffectChannels, 0),
      channelStart_(1 + kEffectChannels, 0) {
    glide_.channels = channels;
    // At 44100 Hz this is 1 / 11025 per frame: going from 0 to 1 takes 0.25 s, and a change of 0.5
    // half that.
    glide_.stepPerFrame = 1.f / (kGlideSeconds * float(frequency));
}

MixerAudioBackend::~MixerAudioBackend() {
    if (Sdl().WasInit(SDL_INIT_AUDIO)) {
        // Channels are halted and the effect removed before the chunks go, because the audio
        // thread reads pcm and glide_ until then.
        Mixer().HaltChannel(-1);
        Mixer().UnregisterAllEffects(0);
        chunks_.clear();
        Mixer().CloseAudio();
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
    }
    g_open = false;
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip, float pitch) {
    // Pitch is rounded to thousandths so that near-equal pitches share one copy: 1.2504 becomes
    // 1250, and 1000 is the clip's own pitch.
    auto key = std::make_pair(clip.id(), int(std::lrint(pitch * 1000.f)));
    auto it = chunks_.find(key);
    if (it != chunks_.end()) return it->second->chunk;

    // A clip is converted at its own pitch first; its samples then go (a deferred clip makes them
    // again only if asked), and every other pitch is read from that copy.
    const Converted* own = nullptr;
    if (auto o = chunks_.find({clip.id(), 1000}); o != chunks_.end()) {
        own = o->second.get();
    } else {
        const std::vector<float>& src = clip.samples();
        const double step = double(clip.frequency()) / double(frequency_);
        std::vector<float> resampled;
        if (std::abs(step - 1.0) >= 1e-9) resampled = AudioResampler::Linear(src, step);
        own = Convert({clip.id(), 1000}, std::abs(step - 1.0) < 1e-9 ? src : resampled);
        // The samples may be released only now: src refers to them until Convert has copied them.
        clip.ReleaseSamples();
        if (!own) return nullptr;
    }
    if (key.second == 1000) return own->chunk;
    std::vector<float> mono(own->pcm.size() / size_t(channels_));
    // The first channel is enough, since Convert wrote the same value to every channel of a frame.
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = float(own->pcm[i * size_t(channels_)]) / 32767.f;
    const Converted* pitched = Convert(key, AudioResampler::Linear(mono, double(key.second) / 1000.0));
    return pitched ? pitched->chunk : nullptr;
}

const MixerAudioBackend::Converted* MixerAudioBackend::Convert(std::pair<uint64_t, int> key,
                                                               const std::vector<float>& mono) {
    if (mono.empty()) return nullptr;
    auto conv = std::make_unique<Converted>();
    conv->pcm.resize(mono.size() * size_t(channels_));
    size_t k = 0;
    for (float x : mono) {
        auto v = int16_t(std::lrint(std::clamp(x, -1.f, 1.f) * 32767.f));
        for (int c = 0; c < channels_; ++c) conv->pcm[k++] = v;
    }
    conv->chunk = Mixer().QuickLoad_RAW(reinterpret_cast<Uint8*>(conv->pcm.data()),
                                        Uint32(conv->pcm.size() * sizeof(int16_t)));
    if (!conv->chunk) return nullptr;
    const Converted* out = conv.get();
    // Only the owning pointer moves into the map; the object stays where it is on the heap, so out
    // remains valid for as long as the entry does.
    chunks_[key] = std::move(conv);
    return out;
}

void MixerAudioBackend::Prepare(const AudioClipPtr& clip) {
    // A clip already converted needs its samples no more.
    if (clip && !chunks_.count({clip->id(), 1000})) clip->PrepareAsync();
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
    // 0 means no voice and also marks an unused channel, so it must be rejected before the search
    // or it would match one.
    if (voice == 0) return -1;
    for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
        if (channelVoice_[ch] == voice) return int(ch);
    return -1;
}

int MixerAudioBackend::FreeEffectChannel() {
    int oldest = 1;
    for (int ch = 1; ch <= kEffectChannels; ++ch) {
        if (!Mixer().Playing(ch)) return ch;
        // Start numbers grow with each play, so the smallest is the oldest: with 7, 4 and 9 on
        // three busy channels, the one holding 4 is cut.
        if (channelStart_[ch] < channelStart_[oldest]) oldest = ch;
    }
    Mixer().HaltChannel(oldest);
    return oldest;
}

AudioBackend::VoiceId MixerAudioBackend::Play(const AudioPlayRequest& request) {
    if (!request.clip || request.clip->frames() == 0) return 0;
    // Zero, negative or NaN pitch counts as 1; the rest is held to 0.1..4, giving cache keys from
    // 100 to 4000.
    float pitch = std::clamp(request.pitch > 0 ? request.pitch : 1.f, 0.1f, 4.f);
    Mix_Chunk* chunk = ChunkFor(*request.clip, pitch);
    if (!chunk) return 0;

    int ch;
    if (request.music) {
        ch = 0;
        Mixer().HaltChannel(0);
        // With the effect unregistered the audio thread no longer touches glide_, so its current
        // gain can be written here without a lock.
        Mixer().UnregisterAllEffects(0);
        // Start from silence and glide up: a looped track may begin mid-wave.
        glide_.current = 0.f;
        glide_.target.store(std::clamp(request.gain, 0.f, 1.f));
        // Full channel volume leaves the gain to the glide alone; otherwise both would scale the
        // music.
        Mixer().Volume(0, MIX_MAX_VOLUME);
        Mixer().RegisterEffect(0, GlideEffect, nullptr, &glide_);
    } else {
        ch = FreeEffectChannel();
        Mixer().Volume(ch, ToMixVolume(request.gain));
    }
    if (Mixer().PlayChannelTimed(ch, chunk, request.loop ? -1 : 0, -1) < 0) {
        channelVoice_[ch] = 0;
        return 0;
    }
    VoiceId id = NextVoiceId();
    channelVoice_[ch] = id;
    channelStart_[ch] = ++starts_;
    return id;
}

void MixerAudioBackend::SetGain(VoiceId voice, float gain) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    if (ch == 0)
        glide_.target.store(std::clamp(gain, 0.f, 1.f));
    else
        Mixer().Volume(ch, ToMixVolume(gain));
}

void MixerAudioBackend::Stop(VoiceId voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    if (ch == 0)
        Mixer().FadeOutChannel(0, kMusicStopMs);
    else
        Mixer().HaltChannel(ch);
    // The id is dropped at once, so IsPlaying turns false while music is still fading out.
    channelVoice_[ch] = 0;
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
    int ch = ChannelOf(voice);
    // An id stays in the table after its sound ends by itself, so the mixer must be asked as well.
    return ch >= 0 && Mixer().Playing(ch);
}

}  // namespace lumo
