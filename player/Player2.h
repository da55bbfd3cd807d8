#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "player/Character.h"

namespace engine {
class AudioSource;
class Collider;
class GameObject;
class LightningBolt;
class Transform;
}  // namespace engine

// The second character: a continuous lightning beam that strikes, every frame, the enemy or
// boss nearest the ship in a column above and below it.
class Player2 : public Character {
public:
    // The column the beam searches: centred on (ship x, kBoxCentreY), whatever the ship's height.
    static constexpr float kBoxWidth = 3.0f;
    static constexpr float kBoxHeight = 11.0f;
    static constexpr float kBoxCentreY = 0.0f;
    // With nothing in the column the beam reaches past the top of the field.
    static constexpr float kMissY = 8.0f;

    // Designer: the layers the beam can hit.
    engine::LayerMask _mask;
    // Moved onto the target every frame; the bolts end here.
    engine::Transform* trnTarget = nullptr;
    // What the beam struck last: the nearest enemy or boss in the column, or nothing.
    engine::CastHit rayhit2d;
    // Damage per frame, one entry per gun level; at least one entry.
    std::vector<float> DamageLevels;
    // Manual mode on stops a bolt from drawing new bolts.
    std::vector<engine::LightningBolt*> _lighnings;
    // Shown while the beam is on.
    std::vector<engine::GameObject*> _effectsLighning;
    // The beam's looping sound: enabled while the beam is on.
    engine::AudioSource* audioSource = nullptr;
    engine::GameObject* gun = nullptr;

    // Damage per frame at the ship's gun level.
    float _damage() const;

    // Shows or hides the body with the beam off. Showing it also stops the ship's fire until the
    // delayed fire start; hiding it leaves the ship's fire to the body that flies.
    void Init(bool isEnable) override;
    void Attack(bool isAttack) override;
    // Strikes what the beam finds this frame and returns where it struck.
    engine::Vector3 GetTarget();

protected:
    // Once, when the body is first shown: the hit-effect pool and the sound listeners.
    void Awake() override;
    // Every frame while shown: beam sound on or off, and the strike while the ship fires and
    // game time runs.
    void Update() override;
    // Going to the background and coming back both follow the sound switch.
    void OnApplicationPause(bool paused) override;

private:
    // False while a panel has silenced the looping weapon sounds (audioSetting).
    bool loopAllowed_ = true;
    std::vector<engine::Collider*> inColumn_;
    // What the column's overlap holds without growing: a full field's enemies and their shots.
    static constexpr size_t kColumnRoom = 256;
};
