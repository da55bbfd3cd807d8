/*
 * Start only arms a timer; LoadGame switches scenes when it fires.
 */
#include "core/StartGame.h"

#include "engine/Engine.h"

void StartGame::Start() { Invoke("LoadGame", 0.5f, [this] { LoadGame(); }); }

void StartGame::LoadGame() { engine().LoadScene("Main"); }
