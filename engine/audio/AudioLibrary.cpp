/*
 * Makes clips on demand from JSON files under the assets folder and keeps them by identifier.
 * Sounds and music share one path, `Load`, but have separate caches, so one identifier can be held
 * as both. The plain getters let errors through; the `OrSilence` ones log the error and cache a
 * short silent clip in its place. `PreloadMusic` lists a folder and renders its tracks ahead of
 * use.
 */
#include "engine/audio/AudioLibrary.h"

#include "engine/audio/AudioDataError.h"
#include "engine/audio/MusicFile.h"
#include "engine/audio/MusicRenderer.h"
#include "engine/audio/SoundFile.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace engine {

namespace {
constexpr double kStandInSeconds = 0.1;
}

AudioLibrary::AudioLibrary(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

bool AudioLibrary::IsIdentifier(std::string_view id) {
    // The identifier becomes part of a file path: with dots and backslashes excluded and no
    // leading slash, it cannot climb out of the assets folder through "..".
    if (id.empty() || id.front() == '/' || id.back() == '/' ||
        id.find("//") != std::string_view::npos)
        return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '/';
    });
}

const AudioClip& AudioLibrary::Load(Cache& cache, std::string_view id, bool music) {
    if (auto found = cache.find(id); found != cache.end()) return *found->second;
    if (!IsIdentifier(id))
        throw std::invalid_argument("'" + std::string(id) + "' is not an asset identifier");
    const std::string path = assetsDir_ + "/" + std::string(id) + ".json";
    const auto begin = std::chrono::steady_clock::now();
    auto clip = std::make_unique<AudioClip>(music ? RenderMusic(LoadMusic(path), std::string(id))
                                                  : RenderSound(LoadSound(path), std::string(id)));
    // Reached only when loading succeeds; the time covers reading and parsing the file as well as
    // rendering.
    renderSeconds_ +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // The cache holds pointers, so the returned reference stays good when later clips are added.
    return *cache.emplace(std::string(id), std::move(clip)).first->second;
}

const AudioClip& AudioLibrary::LoadOrSilence(Cache& cache, std::string_view id, bool music) {
    try {
        return Load(cache, id, music);
    } catch (const std::exception& e) {
        Log::Error(std::string("audio: ") + e.what() + "; playing silence instead");
        const auto frames = static_cast<size_t>(kStandInSeconds * AudioClip::kSampleRate);
        auto standIn = std::make_unique<AudioClip>("missing:" + std::string(id),
                                                   std::vector<int16_t>(frames, 0));
        // Stored under the requested identifier, so the failure is logged once and later requests,
        // including plain `Get` or `Music`, receive this silence: 0.1 s, or 4410 frames.
        return *cache.insert_or_assign(std::string(id), std::move(standIn)).first->second;
    }
}

const AudioClip& AudioLibrary::Get(std::string_view id) { return Load(sounds_, id, false); }

const AudioClip& AudioLibrary::Music(std::string_view id) { return Load(music_, id, true); }

const AudioClip& AudioLibrary::GetOrSilence(std::string_view id) {
    return LoadOrSilence(sounds_, id, false);
}

const AudioClip& AudioLibrary::MusicOrSilence(std::string_view id) {
    return LoadOrSilence(music_, id, true);
}

std::vector<std::string> AudioLibrary::List(std::string_view folder) const {
    std::vector<std::string> ids;
    if (!IsIdentifier(folder))
        throw std::invalid_argument("'" + std::string(folder) + "' is not an asset identifier");
    const std::filesystem::path root = std::filesystem::path(assetsDir_) / std::string(folder);
    std::error_code error;
    // With an error code instead of an exception, a folder that does not exist simply gives an
    // empty list.
    if (!std::filesystem::is_directory(root, error)) return ids;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // Relative to the assets folder, not to `folder`, so the result can go straight back to
        // `Load`: "music/a/b.json" becomes "music/a/b".
        std::filesystem::path relative = it->path().lexically_relative(assetsDir_);
        relative.replace_extension();
        const std::string id = relative.generic_string();
        if (IsIdentifier(id))
            ids.push_back(id);
        else
            Log::Warning("audio: '" + it->path().string() +
                         "' is skipped: its name is not an asset identifier ([A-Za-z0-9_/]+)");
    }
    // Directory iteration has no specified order; sorting makes the list, and so the preload
    // order, repeatable.
    std::sort(ids.begin(), ids.end());
    return ids;
}

double AudioLibrary::PreloadMusic(std::string_view folder) {
    const double before = renderSeconds_;
    const std::vector<std::string> ids = List(folder);
    for (const std::string& id : ids) MusicOrSilence(id);
    // The running total grows only when `Load` renders something, so tracks already cached add
    // nothing to the difference.
    const double spent = renderSeconds_ - before;
    char line[128];
    std::snprintf(line, sizeof line, "audio: rendered %zu music tracks in %.3f s", ids.size(),
                  spent);
    Log::Info(line);
    return spent;
}

}  // namespace engine
