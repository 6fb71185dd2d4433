#pragma once
#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;

namespace Engine {

// A mono Ogg Vorbis file at the mixer's rate, decoded a block at a time as it is read: the file's bytes
// and one block of samples stay in memory, and reading (also across a loop back to the start) allocates
// nothing.
class VorbisStream {
public:
    static constexpr size_t kBlock = 4096;  // samples

    // Null with `error` (naming `what`) when the bytes are not such a file.
    static std::unique_ptr<VorbisStream> Open(std::string bytes, int sampleRate, const std::string& what,
                                              std::string& error);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    size_t length() const { return length_; }
    // Sample i (below length()); reading on from the last one read decodes on, reading back seeks.
    float At(size_t i) { return i - blockStart_ < blockCount_ ? block_[i - blockStart_] : Decode(i); }
    // Every sample, decoded at once.
    std::vector<float> DecodeAll();

private:
    VorbisStream() = default;
    float Decode(size_t i);
    void DecodeFrom(size_t i);

    std::string bytes_;
    stb_vorbis* decoder_ = nullptr;
    size_t length_ = 0;
    std::vector<float> block_;
    size_t blockStart_ = 0, blockCount_ = 0;
};

}  // namespace Engine
