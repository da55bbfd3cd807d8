#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Rendered clips kept in a folder between runs (the data folder's cache/audio), so a sound is
// synthesized once, not at every start. A file is "<id>.clip" below the folder and holds the key
// of the source it was made from (a hash of the asset file's bytes and of the synthesizer's own
// output), the frame count, a checksum and the 16-bit samples. A file made from another key is
// stale and is simply made again; a damaged one (short, wrong magic, wrong length, bad checksum)
// is refused with the fault and made again. Files are written to a temporary name and renamed, so
// a crash leaves the old file or the new one, never half of one.
//
// Safe to use from several threads for different ids.
class ClipCache {
public:
    explicit ClipCache(std::string folder) : folder_(std::move(folder)) {}

    // The hash of a clip's source text; `kind` tells sounds from music, which render the same text
    // differently. The key a file is checked against is this hash mixed with the synthesizer's
    // own fingerprint, which the first Load or Store works out (a few milliseconds).
    static uint64_t SourceHash(std::string_view source, std::string_view kind);

    struct Read {
        std::optional<std::vector<int16_t>> samples;  // the clip, when the file was good
        std::string fault;  // why a file that exists was refused; empty when stale or missing
    };
    // The samples kept for the id if they were made from this source and are `frames` long.
    Read Load(std::string_view id, uint64_t sourceHash, size_t frames) const;
    // Keeps the samples; returns the fault (empty on success).
    std::string Store(std::string_view id, uint64_t sourceHash,
                      std::span<const int16_t> samples) const;

    std::string PathOf(std::string_view id) const;
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};

}  // namespace engine
