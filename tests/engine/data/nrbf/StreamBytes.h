#pragma once
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace Test {

// Spells out a record stream byte by byte, independently of the writer under test.
class StreamBytes {
public:
    StreamBytes& U8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    StreamBytes& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    StreamBytes& F32(float v) {
        std::int32_t bits;
        std::memcpy(&bits, &v, 4);
        return I32(bits);
    }
    // Length-prefixed string: 7-bit variable-length count, then UTF-8 bytes.
    StreamBytes& Str(std::string_view s) {
        std::size_t n = s.size();
        do {
            U8(static_cast<std::uint8_t>((n & 0x7f) | (n > 0x7f ? 0x80 : 0)));
            n >>= 7;
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    StreamBytes& Header(std::int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }

    std::vector<std::uint8_t> bytes;
};

inline std::filesystem::path SharedStreamFolder() { return std::filesystem::path("..") / "shared" / "nrbf"; }
// Why a test that reads the sample streams did not run; empty when they are there.
inline std::string SharedStreamsMissing() {
    if (std::filesystem::is_directory(SharedStreamFolder())) return {};
    return "needs the sample streams in " +
           std::filesystem::absolute(SharedStreamFolder()).lexically_normal().string() + ", which is not there";
}

inline std::vector<std::uint8_t> LoadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace Test
