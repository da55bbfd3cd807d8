#pragma once

#include "enemies/Enemy9.h"

// The path sniper's cousin: it shoots on a path exactly as kind 9 does; its idle stops in a
// falling row while its rest and its shot do not look at that flag.
class Enemy10 : public Enemy9 {
protected:
    bool IdleStopsInFallingRow() const override { return true; }
    bool RestStopsInFallingRow() const override { return false; }
    bool ShotStopsInFallingRow() const override { return false; }
};
