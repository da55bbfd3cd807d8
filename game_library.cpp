// Anchors the game library while its subsystem folders are still filling up.
