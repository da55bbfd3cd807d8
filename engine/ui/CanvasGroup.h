#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// Settings for a whole subtree: its alpha multiplies every graphic below; interactable off makes
// every button and scroll view below non-interactable (and dimmed); blocksRaycasts off lets
// presses pass through the subtree to whatever lies beneath. Groups nest by multiplying and
// and-ing, unless a group ignores its parent groups.
class CanvasGroup : public Component {
  public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// Clips the drawing and the presses of its subtree to its rect (to the upright box around the
// rect when it is turned). A scroll view's viewport carries one so its content shows only inside.
class RectMask : public Component {};

}  // namespace engine
