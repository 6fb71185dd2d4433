/*
 * Encodes one mono buffer to an Ogg Vorbis file. Samples go in chunks to the Vorbis analysis,
 * which yields blocks, then packets; the Ogg stream gathers packets into pages, and WritePage
 * appends those to the file. The library calls must keep this order, with the three header packets
 * ahead of any audio.
 */
#include "tools/velmora_synth/Ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace Synth {
namespace {

// The encoder's state, released however the encoding ends.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Set once `dsp`, `block` and `stream` are initialised; before that the destructor must not
    // clear them. `info` goes last because `dsp` refers to it.
    bool started = false;
    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (started) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

// Write errors are not reported here: the stream stays failed, and WriteOgg's final flush check
// picks that up.
void WritePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

bool WriteOgg(const std::string& path, const Buffer& samples, int rate, float quality, std::string& error) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, rate, quality) != 0) {
        error = path + ": the Vorbis encoder refuses this rate or quality";
        return false;
    }
    vorbis_comment_add_tag(&e.comment, "ENCODER", "velmora-synth");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, 1);  // one stream per file: a fixed serial keeps renders identical
    e.started = true;

    // Opened only after the encoder accepts the settings, so a refused rate does not truncate an
    // existing file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = path + ": cannot be written";
        return false;
    }
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page)) WritePage(out, page);  // audio starts on a page of its own

    constexpr size_t kChunk = 4096;
    for (size_t at = 0;; at += kChunk) {
        // 10000 samples go in as 4096, 4096, 1808 and then 0; an empty buffer goes straight to the
        // closing 0.
        const size_t n = at < samples.size() ? std::min(kChunk, samples.size() - at) : 0;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) buffer[0][i] = std::clamp(samples[at + i], -1.f, 1.f);
        }
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));  // 0: the end of the stream
        // Drain every ready block before submitting more. Packets come from the bitrate calls,
        // hence the null packet argument to vorbis_analysis.
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ogg_stream_pageout(&e.stream, &page)) WritePage(out, page);
            }
        }
        // Leaves only after draining, because the end mark itself releases the last blocks. The
        // flush below then forces out the partly filled page.
        if (n == 0) break;
    }
    while (ogg_stream_flush(&e.stream, &page)) WritePage(out, page);
    if (!out.flush()) {
        error = path + ": the write failed";
        return false;
    }
    return true;
}

}  // namespace Synth
