#pragma once

// The level a main gun fires at: the ship's gun strength less one, held to the gun's own table
// of `levels` entries, so every Upgrade counts until the table ends. `levels` must be at least 1.
int GunLevel(int levels);
