/*
 * Turns an asset id into a cached clip in two stages. The calling thread reads and parses the JSON
 * file and works out the length, then hands a job to a worker, which takes the samples from the
 * clip cache or synthesizes them and fulfils the clip's promise. Sounds and music have separate
 * caches but share this one path. Failures on the calling thread throw, or become a short silence
 * in the OrSilence calls. Workers do not log; they queue lines that Poll() writes out.
 */
#include "engine/audio/AudioLibrary.h"

#include "engine/audio/AudioDataError.h"
#include "engine/audio/MusicFile.h"
#include "engine/audio/MusicRenderer.h"
#include "engine/audio/SoundFile.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Log.h"
#include "engine/platform/WorkerThreads.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <variant>

namespace engine {

namespace {

constexpr double kStandInSeconds = 0.1;

// What a worker needs to make one clip.
struct ClipJob {
    std::string id;
    std::variant<SoundDef, MusicDef> definition;
    size_t frames = 0;
    uint64_t sourceHash = 0;
    std::promise<std::vector<int16_t>> samples;
};

}  // namespace

AudioLibrary::AudioLibrary(std::string assetsDir)
    : assetsDir_(std::move(assetsDir)),
      workers_(std::make_unique<WorkerThreads>(WorkerThreads::DefaultThreads(2))) {}

// Queued jobs hold this and touch its messages, counters and music gate, so the workers go before
// those members do.
AudioLibrary::~AudioLibrary() { workers_.reset(); }

// With no dot in the allowed set an id cannot carry ".." or an extension: "sfx/hit_1" passes,
// while "/sfx", "sfx//hit" and "../sfx" do not.
bool AudioLibrary::IsIdentifier(std::string_view id) {
    if (id.empty() || id.front() == '/' || id.back() == '/' ||
        id.find("//") != std::string_view::npos)
        return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '/';
    });
}

// Affects only clips loaded afterwards, since each job takes its own copy of the cache setting; an
// empty folder turns caching off.
void AudioLibrary::SetCacheFolder(std::string folder) {
    if (folder.empty())
        clipCache_.reset();
    else
        clipCache_.emplace(std::move(folder));
}

void AudioLibrary::Tell(bool error, std::string line) {
    std::lock_guard lock(messagesMutex_);
    messages_.emplace_back(error, std::move(line));
    hasMessages_ = true;
}

void AudioLibrary::Poll() {
    if (!hasMessages_.load(std::memory_order_acquire)) return;
    std::vector<std::pair<bool, std::string>> lines;
    {
        std::lock_guard lock(messagesMutex_);
        lines.swap(messages_);
        // Cleared under the same lock as the swap: done later, it could wipe the mark of a line
        // added in between, which would then sit until the next Tell().
        hasMessages_ = false;
    }
    for (const auto& [error, line] : lines) {
        if (error)
            Log::Error(line);
        else
            Log::Warning(line);
    }
}

// A hit does not touch the file. On a miss, a bad id or file throws before anything is put in the
// cache, so a failed load leaves no entry and can be tried again.
const AudioClip& AudioLibrary::Load(Cache& cache, std::string_view id, bool music) {
    if (auto found = cache.find(id); found != cache.end()) return *found->second;
    if (!IsIdentifier(id))
        throw std::invalid_argument("'" + std::string(id) + "' is not an asset identifier");
    const std::string path = assetsDir_ + "/" + std::string(id) + ".json";
    // Reading and checking is quick and happens here, so a bad file is refused at once and the
    // clip's length is known before a sample of it exists.
    FileRead file = ReadFile(path);
    if (!file.ok()) throw AudioDataError(path, "", "cannot open the file");
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(file.bytes);
    } catch (const nlohmann::json::parse_error& e) {
        throw AudioDataError(path, "", std::string("not valid JSON: ") + e.what());
    }
    // The promise makes the job move-only; a shared pointer keeps the lambda copyable and the job
    // alive until the worker is done.
    auto job = std::make_shared<ClipJob>();
    job->id = std::string(id);
    if (music) {
        MusicDef def = ParseMusic(document, path);
        // A negative length would wrap to a huge size_t, so it counts as 0.
        job->frames = static_cast<size_t>(std::max<int64_t>(0, def.loopSamples()));
        job->definition = std::move(def);
    } else {
        SoundDef def = ParseSound(document, path);
        // A 0.25 s sound gives 11025 frames; the worker's result is cut or padded to this number.
        job->frames = static_cast<size_t>(std::llround(SoundDuration(def) * AudioClip::kSampleRate));
        job->definition = std::move(def);
    }
    job->sourceHash = ClipCache::SourceHash(file.bytes, music ? "music" : "sound");
    auto clip = std::make_unique<AudioClip>(std::string(id), job->frames,
                                            job->samples.get_future().share());
    workers_->Submit([this, job, cacheFolder = clipCache_] {
        if (cacheFolder) {
            ClipCache::Read kept = cacheFolder->Load(job->id, job->sourceHash, job->frames);
            if (kept.samples) {
                ++cached_;
                job->samples.set_value(std::move(*kept.samples));
                return;
            }
            if (!kept.fault.empty())
                Tell(false, "audio cache: " + cacheFolder->PathOf(job->id) + " " + kept.fault +
                                "; synthesizing it again");
        }
        const auto begin = std::chrono::steady_clock::now();
        std::vector<int16_t> samples;
        try {
            AudioClip made;
            if (std::holds_alternative<MusicDef>(job->definition)) {
                // One track renders at a time; sounds, and tracks found in the cache, do not wait
                // here.
                std::lock_guard<std::mutex> one(musicGate_);
                made = RenderMusic(std::get<MusicDef>(job->definition), job->id);
            } else {
                made = RenderSound(std::get<SoundDef>(job->definition), job->id);
            }
            std::span<const int16_t> pcm = made.samples();
            samples.assign(pcm.begin(), pcm.end());
        } catch (const std::exception& e) {
            // samples is still empty here, so the length check below fills it with silence and
            // whoever waits for the clip is released all the same.
            Tell(true, "audio: cannot synthesize " + job->id + ": " + e.what() +
                           "; playing silence instead");
        }
        if (samples.size() != job->frames) {
            if (!samples.empty())
                Tell(true, "audio: " + job->id + " came out " + std::to_string(samples.size()) +
                               " frames long instead of " + std::to_string(job->frames));
            // The length was already announced, so the samples give way: for 44100 promised
            // frames, 44000 gain 100 zeros and 44200 lose 200.
            samples.resize(job->frames, 0);
        }
        renderMicros_ += std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - begin)
                             .count();
        ++synthesized_;
        std::string fault;
        // Stored before set_value, which moves the samples away.
        if (cacheFolder) fault = cacheFolder->Store(job->id, job->sourceHash, samples);
        job->samples.set_value(std::move(samples));
        if (!fault.empty()) Tell(false, "audio cache: " + fault);
    });
    return *cache.emplace(std::string(id), std::move(clip)).first->second;
}

const AudioClip& AudioLibrary::LoadOrSilence(Cache& cache, std::string_view id, bool music) {
    try {
        return Load(cache, id, music);
    } catch (const std::exception& e) {
        Log::Error(std::string("audio: ") + e.what() + "; playing silence instead");
        // 4410 frames of zeros, made on the spot, so the clip is ready at once and its duration is
        // not 0.
        const auto frames = static_cast<size_t>(kStandInSeconds * AudioClip::kSampleRate);
        auto standIn = std::make_unique<AudioClip>("missing:" + std::string(id),
                                                   std::vector<int16_t>(frames, 0));
        // Kept under the id, so the file is not read nor the error logged again; from then on the
        // throwing calls get this silence too.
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

void AudioLibrary::WaitUntilReady() { workers_->WaitIdle(); }

std::vector<std::string> AudioLibrary::List(std::string_view folder) const {
    std::vector<std::string> ids;
    if (!IsIdentifier(folder))
        throw std::invalid_argument("'" + std::string(folder) + "' is not an asset identifier");
    const std::filesystem::path root = std::filesystem::path(assetsDir_) / std::string(folder);
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) return ids;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // Relative to the assets folder, not to root, so the id can be given to Load:
        // music/boss.json listed under "music" becomes "music/boss".
        std::filesystem::path relative = it->path().lexically_relative(assetsDir_);
        relative.replace_extension();
        const std::string id = relative.generic_string();
        if (IsIdentifier(id))
            ids.push_back(id);
        else
            Log::Warning("audio: '" + it->path().string() +
                         "' is skipped: its name is not an asset identifier ([A-Za-z0-9_/]+)");
    }
    // Directory order is unspecified; sorting makes the list repeatable.
    std::sort(ids.begin(), ids.end());
    return ids;
}

double AudioLibrary::PreloadMusic(std::string_view folder) {
    const double before = renderSeconds();
    const std::vector<std::string> ids = List(folder);
    for (const std::string& id : ids) MusicOrSilence(id);
    WaitUntilReady();
    // Writes out what the workers reported before the summary line, instead of at the next tick.
    Poll();
    const double spent = renderSeconds() - before;
    char line[128];
    std::snprintf(line, sizeof line, "audio: made %zu music tracks in %.3f s", ids.size(), spent);
    Log::Info(line);
    return spent;
}

}  // namespace engine
