#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box, size by size in the object's local units, centred on the offset; it turns with the
// object and scales with the absolute lossy scale on each axis.
class BoxCollider2D : public Collider {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vector2 size, Vector2 offset = {}) : size_(size) { SetOffset(offset); }

    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

private:
    ColliderShape LocalShape(Vector3 scale) const override;

    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
