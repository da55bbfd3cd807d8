#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/random/Random.h"
#include "engine/render/Renderable.h"

#include <span>
#include <vector>

namespace engine {

class GameObject;

// A jagged electric bolt from its object to an end object (or, without one, to a fixed end
// position), drawn as a glow under a bright core, additively by default. Each new bolt splits the
// straight line `generations` times, pushing every midpoint sideways by up to `chaos` times the
// line's length (halved per generation) and sprouting dimmer side branches. Unless in manual
// mode, a new bolt is made every `interval` seconds of game time; in manual mode only Trigger()
// makes one. The shape comes from the bolt's own generator, never the game's.
class LightningBolt : public Renderable {
  public:
    static constexpr int kMaxGenerations = 7;

    struct Segment {
        Vector2 from;
        Vector2 to;
        float intensity = 1.0f;  // 1 on the main stroke, less on branches
    };

    LightningBolt();

    GameObject* endObject() const { return endObject_; }
    // Not owned; the end object must outlive this bolt's use of it (scene objects live until
    // the scene ends, so any object of the same scene will do).
    void SetEndObject(GameObject* end) { endObject_ = end; }
    Vector3 endPosition() const { return endPosition_; }
    void SetEndPosition(Vector3 world) { endPosition_ = world; }

    int generations() const { return generations_; }
    void SetGenerations(int generations);
    float chaos() const { return chaos_; }
    void SetChaos(float chaos) { chaos_ = chaos; }
    float interval() const { return interval_; }
    void SetInterval(float seconds) { interval_ = seconds; }
    float branchChance() const { return branchChance_; }
    void SetBranchChance(float chance) { branchChance_ = chance; }
    float width() const { return width_; }
    void SetWidth(float width) { width_ = width; }
    Color color() const { return color_; }
    void SetColor(Color core) { color_ = core; }
    Color glowColor() const { return glow_; }
    void SetGlowColor(Color glow) { glow_ = glow; }

    bool manualMode() const { return manual_; }
    void SetManualMode(bool manual) { manual_ = manual; }
    // Makes a new bolt now, in either mode.
    void Trigger();
    // Removes the drawn bolt; in automatic mode the next one comes after the interval.
    void Clear();
    std::span<const Segment> segments() const { return segments_; }

    void Draw(DrawContext& context) override;

  protected:
    void Update() override;

  private:
    Vector2 EndPoint() const;

    GameObject* endObject_ = nullptr;
    Vector3 endPosition_;
    int generations_ = 5;
    float chaos_ = 0.15f;
    float interval_ = 0.08f;
    float branchChance_ = 0.25f;
    float width_ = 0.06f;
    Color color_ = Color::White();
    Color glow_ = Color(0.45f, 0.65f, 1.0f, 0.35f);
    bool manual_ = false;
    float sinceLast_ = 0.0f;
    bool firstPending_ = true;  // automatic mode draws its first bolt at once
    Random random_;
    std::vector<Segment> segments_;
    std::vector<Segment> scratch_;
};

}  // namespace engine
