// Ogg Vorbis decoding with stb_vorbis, kept file-local so no other module's copy can clash.
#include "engine/platform/VorbisStream.h"

#include <stb/stb_vorbis.h>

#include <algorithm>
#include <string_view>

namespace Engine {

std::unique_ptr<VorbisStream> VorbisStream::Open(std::string bytes, int sampleRate, const std::string& what,
                                                 std::string& error) {
    std::unique_ptr<VorbisStream> stream(new VorbisStream());
    stream->bytes_ = std::move(bytes);
    int failure = 0;
    stream->decoder_ = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(stream->bytes_.data()),
                                              static_cast<int>(stream->bytes_.size()), &failure, nullptr);
    if (!stream->decoder_) {
        error = what + ": not a readable Ogg Vorbis file (stb_vorbis error " + std::to_string(failure) + ")";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(stream->decoder_);
    if (info.channels != 1 || static_cast<int>(info.sample_rate) != sampleRate) {
        error = what + ": " + std::to_string(info.channels) + " channel(s) at " + std::to_string(info.sample_rate) +
                " Hz; the game plays mono at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    stream->length_ = stb_vorbis_stream_length_in_samples(stream->decoder_);
    stream->block_.resize(kBlock);
    stream->DecodeFrom(0);
    return stream;
}

VorbisStream::~VorbisStream() {
    if (decoder_) stb_vorbis_close(decoder_);
}

// Fills the block from sample i on; the decoder only seeks when i is not where it stands.
void VorbisStream::DecodeFrom(size_t i) {
    if (i != blockStart_ + blockCount_) {
        if (i == 0)
            stb_vorbis_seek_start(decoder_);
        else
            stb_vorbis_seek(decoder_, static_cast<unsigned>(i));
    }
    blockStart_ = i;
    blockCount_ = static_cast<size_t>(
        std::max(0, stb_vorbis_get_samples_float_interleaved(decoder_, 1, block_.data(), static_cast<int>(kBlock))));
}

// Sample i, outside the block decoded last.
float VorbisStream::Decode(size_t i) {
    if (i >= length_) return 0;
    DecodeFrom(i);
    return i - blockStart_ < blockCount_ ? block_[i - blockStart_] : 0;  // 0: the file ends short of its length
}

std::vector<float> VorbisStream::DecodeAll() {
    std::vector<float> samples(length_);
    for (size_t i = 0; i < length_; ++i) samples[i] = At(i);
    return samples;
}

}  // namespace Engine
