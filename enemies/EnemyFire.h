#pragma once

// How the enemy kinds of the level being played fire (the bosses keep their own): the wave
// director sets it from the level as the level starts. The late worlds press every ship alike
// with it, where more hit points would only separate the ships.
struct EnemyFire {
    // Factor on every shot class's own flight speed.
    static inline float speed = 1.0f;
    // Factor on how often the kinds fire: the rest between two attacks is divided by it, and an
    // attack that fires for as long as its animation plays plays that much longer.
    static inline float rate = 1.0f;

    // A rest between two attacks drawn at the kind's own pace, at the level's rate.
    static float Rest(float seconds) { return seconds / rate; }
    // How long a firing animation plays, at the level's rate.
    static float Burst(float seconds) { return seconds * rate; }
};
