/*
 * Chains three volleys through nested timers, so each is scheduled only after the one before has
 * fired. An inactive or falling enemy breaks the chain before it gets back to Idle.
 */
#include "enemies/Enemy19.h"

#include "engine/scene/Transform.h"

bool Enemy19::Volley(int count) {
    if (isMoveDown) return false;
    // Three shots pass -1, five pass -2 and seven pass -3, which keeps the volley centred.
    Fire(transform().position(), count, -(count / 2));
    return true;
}

void Enemy19::Arrived() {
    if (!Active() || !Volley(3)) return;
    After(kVolleyGap - kTellSeconds, [this] { Tell(kTellSeconds); }, "Tell");
    After(kVolleyGap, [this] {
        if (!Active() || !Volley(5)) return;
        After(kVolleyGap - kTellSeconds, [this] { Tell(kTellSeconds); }, "Tell");
        After(kVolleyGap, [this] {
            if (!Active() || !Volley(7)) return;
            Idle();
        });
    });
}
