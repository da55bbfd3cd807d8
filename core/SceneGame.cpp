/*
 * Switches a screen on or off through its object's active flag alone.
 */
#include "core/SceneGame.h"

#include "engine/scene/GameObject.h"

void SceneGame::Activate(const std::function<void()>& callback) {
    if (callback) callback();
    gameObject().SetActive(true);
}

void SceneGame::Hide() { gameObject().SetActive(false); }
