#pragma once

// Storage of one tween or sequence: private to the tween manager and its handles.

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/PathCurve.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenManager.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace engine {

enum class TweenManager::Property : uint8_t {
    Float,
    Vector,
    Color,
    Alpha,
    Position,
    PositionX,
    PositionY,
    LocalPosition,
    LocalPositionX,
    LocalPositionY,
    Scale,
    Angle,
    LocalAngle,
    Path,
    Sequence,
};

struct TweenManager::Slot {
    static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

    struct Channels {
        float v[4] = {0, 0, 0, 0};
    };

    // A place on a sequence's timeline: a nested tween, or a callback when child is kNone.
    struct Entry {
        double at = 0.0;
        uint32_t child = kNone;
        std::function<void()> call;
        bool reached = false;  // the child has started in the current pass of the timeline
    };

    uint32_t generation = 1;
    bool live = false;

    Property property = Property::Float;
    const void* target = nullptr;
    Transform* transform = nullptr;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vector3()> getVector;
    std::function<void(Vector3)> setVector;
    std::function<Color()> getColor;
    std::function<void(Color)> setColor;
    Channels end;     // as given
    Channels start;   // read when the tween starts
    Channels finish;  // where the first loop ends
    Channels change;
    RotateMode rotateMode = RotateMode::Shortest;
    bool relative = false;

    // Paths: the points given, laid into the slot's own curve when the tween starts; or a curve
    // laid in advance and shared (a waypoint path's).
    std::vector<Vector3> points;
    PathCurve ownPath;
    const PathCurve* sharedPath = nullptr;
    PathOptions pathOptions;
    float pathZ = 0.0f;
    float lastProgress = -1.0f;
    int progressLoop = -1;  // the loop lastProgress belongs to

    float delay = 0.0f;
    double duration = 0.0;  // one loop; a sequence's timeline
    int loops = 1;          // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool useCurve = false;
    AnimationCurve curve;  // kept when unused, so a reused slot copies into its storage
    bool realTime = false;

    double waited = 0.0;    // delay seconds passed
    double position = 0.0;  // seconds since the delay ended, loops included
    int loopsDone = 0;
    bool started = false;
    bool completed = false;
    bool paused = false;
    bool completing = false;  // playing out at once on a kill with complete
    uint32_t parent = kNone;  // the sequence holding it

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void(int)> onWaypoint;

    // Sequences: the timeline, where it has been played to (-1: before its start), and the loop
    // that position belongs to.
    std::vector<Entry> entries;
    double lastPlaced = 0.0;
    double head = -1.0;
    int headLoop = 0;

    int channels() const {
        switch (property) {
            case Property::Vector:
            case Property::Position:
            case Property::LocalPosition:
            case Property::Scale:
                return 3;
            case Property::Color:
                return 4;
            case Property::Path:
            case Property::Sequence:
                return 0;
            default:
                return 1;
        }
    }
    double span() const { return duration * (loops < 0 ? 1 : loops); }

    // Game code runs inside the getters and setters.
    Channels Read() const;
    void Write(const Channels& value);
    // The eased progress at a fraction of a loop.
    float Progress(float fraction) const;
    // Lays the curve from the transform's position through the points, unless it is shared.
    void BuildPath();
    const PathCurve& path() const { return sharedPath ? *sharedPath : ownPath; }
};

}  // namespace engine
