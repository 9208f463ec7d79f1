/*
 * Converts clips to and from 16-bit PCM WAV bytes. Writing builds the whole file in memory, a
 * 44-byte header and then the samples, and hands it to the stream in one go. Reading loads the
 * whole file and walks its chunks, and needs the format chunk to come before the data chunk it
 * decodes. The byte helpers keep numbers little-endian whatever the host's byte order.
 */
#include "platform/audio/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/core/log.h"

namespace lumo {

namespace {
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
uint32_t Get32(const uint8_t* p) {
    // Each byte is widened to unsigned before shifting; as a plain int, a top byte of 128 or more
    // would shift into the sign bit.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Get16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}
}  // namespace

bool WriteWav(const std::string& path, const SoundClip& clip) {
    const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8 leading bytes: 44 - 8 = 36, plus the samples.
    Put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, uint32_t(clip.sampleRate));
    Put32(b, uint32_t(clip.sampleRate) * 2);
    Put16(b, 2);
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, dataBytes);
    for (float s : clip.samples) {
        // Clamping before scaling keeps the result within int16: 2.0 becomes 32767, and NaN or
        // infinity becomes silence.
        float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        Put16(b, uint16_t(int16_t(std::lrint(c * 32767.0f))));
    }
    std::ofstream f(path, std::ios::binary);
    if (!f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()))) {
        LogError("%s: cannot write", path.c_str());
        return false;
    }
    return true;
}

bool ReadWav(const std::string& path, SoundClip& clip) {
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as zero bytes and is refused here too.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        LogError("%s: not a WAV file", path.c_str());
        return false;
    }
    int channels = 0, bits = 0, format = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        uint32_t size = Get32(&b[at + 4]);
        const uint8_t* body = &b[at + 8];
        if (at + 8 + size > b.size()) break;
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16) {
            format = Get16(body);
            channels = Get16(body + 2);
            clip.sampleRate = int(Get32(body + 4));
            bits = Get16(body + 14);
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            // These are still 0 when no usable format chunk came first, so such data is refused.
            if (format != 1 || bits != 16 || (channels != 1 && channels != 2)) break;
            // Bytes short of a full frame are dropped: 10 bytes of stereo give 10 / 4 = 2 frames.
            size_t frames = size / size_t(2 * channels);
            clip.samples.resize(frames);
            for (size_t i = 0; i < frames; ++i) {
                float sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += float(int16_t(Get16(body + 2 * (i * size_t(channels) + size_t(c))))) / 32767.0f;
                clip.samples[i] = sum / float(channels);
            }
            return true;
        }
        // Chunk bodies are padded to an even length, so a 5-byte body moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    LogError("%s: not 16-bit PCM (mono or stereo)", path.c_str());
    return false;
}

}  // namespace lumo
