#pragma once

#include "enemies/Enemy2.h"

// The gambler: like kind 2, but each start tosses a coin, and on heads it keeps the same sniping
// schedule whatever the spawner chose, in path and free waves alike.
class Enemy3 : public Enemy2 {
protected:
    bool Armed() override;
};
