/*
 * Tells the event system to forget an element that is being destroyed, and works out whether an
 * element may be used from its own state and the canvas groups above it.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

Selectable::~Selectable() { EventSystem::Forget(*this); }

bool Selectable::IsInteractable() const {
    if (!interactable_ || destroyed() || !isActiveAndEnabled()) return false;
    for (const GameObject* o = &gameObject(); o; o = o->parentObject()) {
        const auto* group = o->GetComponent<CanvasGroup>();
        if (group && group->enabled()) {
            if (!group->interactable()) return false;
            if (group->ignoreParentGroups()) break;
        }
        // Checked after the object's own group, so a group on the canvas object still counts.
        if (o->GetComponent<Canvas>()) break;
    }
    return true;
}

}  // namespace engine
