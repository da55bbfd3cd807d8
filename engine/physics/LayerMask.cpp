/*
 * Resolves layer names through the current engine's layers, so the bits follow its layer order.
 */
#include "engine/physics/LayerMask.h"

#include "engine/Engine.h"
#include "engine/physics/Physics.h"

namespace engine {

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    return Engine::Current().physics().layers().GetMask(names);
}

}  // namespace engine
