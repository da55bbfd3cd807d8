/*
 * Stores rendered clips as files and decides whether a stored one may stand in for a fresh
 * rendering. Load and Store both mix the caller's source hash with a fingerprint made by rendering
 * two probe clips once per process, so a file matches only when both were given the same hash.
 * Load stops at the first check that fails and leaves the samples empty; Store builds the whole
 * file in memory, writes it beside its final place and renames it.
 */
#include "engine/audio/ClipCache.h"

#include "engine/audio/MusicFile.h"
#include "engine/audio/MusicRenderer.h"
#include "engine/audio/SoundFile.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <unistd.h>

namespace engine {

namespace {

// Eight characters with no terminator, so sizeof gives exactly the bytes written and compared.
// Changing them makes Load refuse every earlier file.
constexpr char kMagic[8] = {'W', 'S', 'C', 'L', 'I', 'P', '0', '1'};
// Magic, key, frame count and checksum: 8 + 3 * 8 = 32 bytes, so a clip of 1000 frames takes 32 +
// 2000 = 2032.
constexpr size_t kHeader = sizeof kMagic + 3 * sizeof(uint64_t);

// 64-bit FNV-1a. Passing an earlier result as the hash carries on from it, as if the pieces were
// joined.
uint64_t Fnv(std::string_view bytes, uint64_t hash = 0xcbf29ce484222325ull) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

uint64_t Fnv(std::span<const int16_t> samples, uint64_t hash = 0xcbf29ce484222325ull) {
    return Fnv(std::string_view(reinterpret_cast<const char*>(samples.data()), samples.size_bytes()),
               hash);
}

// A short sound and a short track that use every part of the synthesizer: a change to how it
// renders changes their samples, and with them every key, so no clip of an older synthesizer is
// ever played from the cache.
constexpr const char* kProbeSound = R"({
  "version": 1, "volume": 0.8,
  "layers": [
    {"waveform": "square", "note": "A4", "duty": 0.3, "dutySweep": 1, "slide": 12, "deltaSlide": -20,
     "vibrato": {"depth": 1, "rate": 6}, "arpeggio": {"semitones": [0, 4, 7], "interval": 0.02},
     "envelope": {"attack": 0.005, "decay": 0.02, "sustain": 0.5, "sustainTime": 0.03, "release": 0.02},
     "lowPass": {"cutoff": 3000, "sweep": -2, "resonance": 0.5}, "drive": 0.3},
    {"waveform": "noise", "frequency": 3000, "highPass": {"cutoff": 500, "sweep": 1},
     "crush": {"bits": 6, "rate": 11025}, "repeat": {"count": 2, "interval": 0.03, "gain": 0.5},
     "envelope": {"attack": 0.001, "decay": 0.03, "sustain": 0, "release": 0.01}},
    {"waveform": "saw", "note": "C3", "unison": {"voices": 3, "detune": 20}, "delay": 0.01,
     "envelope": {"attack": 0.01, "decay": 0.02, "sustain": 0.4, "sustainTime": 0.02, "release": 0.02}},
    {"waveform": "triangle", "note": "E5", "envelope": {"sustainTime": 0.02}},
    {"waveform": "sine", "note": "G4", "envelope": {"sustainTime": 0.02}},
    {"waveform": "metallic", "frequency": 900, "envelope": {"sustainTime": 0.02}}
  ]
})";

// One bar of two beats at tempo 300 lasts 2 * 60 / 300 = 0.4 seconds, split into the four steps
// each pattern line fills.
constexpr const char* kProbeMusic = R"({
  "version": 1, "tempo": 300, "stepsPerBeat": 2, "beatsPerBar": 2, "swing": 0.2, "volume": 1.5,
  "echo": {"beats": 0.5, "feedback": 0.4, "level": 0.5, "damping": 0.4},
  "reverb": {"size": 0.5, "damping": 0.5, "level": 0.5},
  "instruments": {
    "drum": {"waveform": "sine", "frequency": 150, "slide": -300, "oneShot": true,
             "envelope": {"attack": 0.001, "decay": 0.05, "sustain": 0, "release": 0.01}},
    "lead": {"waveform": "square", "gate": 0.7}
  },
  "channels": [
    {"name": "drum", "instrument": "drum", "volume": 0.8},
    {"name": "lead", "instrument": "lead", "volume": 0.5, "echo": 0.5, "reverb": 0.5, "transpose": 2}
  ],
  "patterns": {"a": {"bars": 1, "drum": "x . x@0.5 .", "lead": "C4+E4 - G4 ."}},
  "order": ["a"]
})";

uint64_t SynthesizerFingerprint() {
    static uint64_t fingerprint = 0;
    static std::once_flag once;
    // Parallel first callers wait here until one has rendered both probes. If that throws, the
    // exception reaches the caller and the next call tries again.
    std::call_once(once, [] {
        const std::string file = "(the synthesizer's probe)";
        AudioClip sound = RenderSound(ParseSound(nlohmann::json::parse(kProbeSound), file), "probe");
        AudioClip music = RenderMusic(ParseMusic(nlohmann::json::parse(kProbeMusic), file), "probe");
        fingerprint = Fnv(music.samples(), Fnv(sound.samples()));
    });
    return fingerprint;
}

// Lowest byte first whatever the machine's own order: 0x0102 becomes 02 01 and six zero bytes.
// GetU64 must mirror this.
void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

uint64_t GetU64(const char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(p[i]);
    return v;
}

}  // namespace

uint64_t ClipCache::SourceHash(std::string_view source, std::string_view kind) {
    uint64_t hash = Fnv(kind);
    // The zero byte keeps kind and source apart: without it "ab" + "c" and "a" + "bc" would hash
    // alike. The length is given because the literal alone would make an empty view.
    hash = Fnv(std::string_view("\0", 1), hash);
    return Fnv(source, hash);
}

std::string ClipCache::PathOf(std::string_view id) const {
    return folder_ + "/" + std::string(id) + ".clip";
}

ClipCache::Read ClipCache::Load(std::string_view id, uint64_t sourceHash, size_t frames) const {
    Read read;
    const uint64_t key = sourceHash ^ SynthesizerFingerprint();
    const std::string path = PathOf(id);
    std::ifstream in(path, std::ios::binary);
    if (!in) return read;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        read.fault = "not a clip file";
        return read;
    }
    const char* header = bytes.data() + sizeof kMagic;
    // Checked before the count, since a changed source may well have another length and that is no
    // damage.
    if (GetU64(header) != key) return read;  // made from another source: stale, not damaged
    const uint64_t count = GetU64(header + 8);
    const uint64_t checksum = GetU64(header + 16);
    if (count != frames) {
        read.fault = "holds " + std::to_string(count) + " frames where the sound has " +
                     std::to_string(frames);
        return read;
    }
    // The count equals the caller's frames by now, so neither this size nor the allocation below
    // rests on a damaged number from the file.
    if (bytes.size() != kHeader + 2 * count) {
        read.fault = "is " + std::to_string(bytes.size()) + " bytes long where " +
                     std::to_string(kHeader + 2 * count) + " were written";
        return read;
    }
    std::vector<int16_t> samples(count);
    const char* p = bytes.data() + kHeader;
    // Bytes go through unsigned char because a negative low byte would spread its sign over the
    // high one: 90 01 must give 0x0190 = 400, not 0xFF90 = -112.
    for (uint64_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(static_cast<unsigned char>(p[2 * i]) |
                                          static_cast<unsigned char>(p[2 * i + 1]) << 8);
    if (Fnv(samples) != checksum) {
        read.fault = "fails its checksum";
        return read;
    }
    read.samples = std::move(samples);
    return read;
}

std::string ClipCache::Store(std::string_view id, uint64_t sourceHash,
                             std::span<const int16_t> samples) const {
    // Together with the process id this keeps temporary names distinct, so writers in different
    // threads or processes do not write into the same temporary file.
    static std::atomic<unsigned> counter{0};
    const uint64_t key = sourceHash ^ SynthesizerFingerprint();
    const std::string path = PathOf(id);
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error) return "cannot make the folder for " + path + ": " + error.message();
    std::string bytes(kMagic, sizeof kMagic);
    PutU64(bytes, key);
    PutU64(bytes, samples.size());
    PutU64(bytes, Fnv(samples));
    bytes.reserve(kHeader + samples.size_bytes());
    for (int16_t s : samples) {
        const auto u = static_cast<uint16_t>(s);
        bytes.push_back(static_cast<char>(u & 0xff));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    // A cache needs no flush to disk: a file torn by a crash fails its checksum and is made anew.
    const std::string temporary =
        path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::filesystem::remove(temporary, error);
            return "cannot write " + temporary;
        }
    }
    // The block above has closed the stream by now. The temporary lies in the same folder, so the
    // rename can replace an older clip in one step.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return "cannot rename " + temporary + " to " + path + ": " + error.message();
    }
    return {};
}

}  // namespace engine
