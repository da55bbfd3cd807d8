#pragma once

#include "engine/scene/Component.h"

// The special-shot button (class BulletSpecial): how many supers the flying character has left.
class BulletSpecial : public engine::Component {
public:
    static constexpr int kStartShots = 3;

    int _id = 0;
    int _count = 0;

    int Count() const { return _count; }
    void SetCount(int value) { _count = value; }
    // The character whose super the button fires.
    int Id() const { return _id; }
    void SetId(int value) { _id = value; }

    // The ship's start and revive: this character's super with a full button.
    void Init(int id);
};
