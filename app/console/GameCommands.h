#pragma once

namespace app {

class ConsoleRunner;

// Registers the game's console commands on the runner (help, wait, click, tap, drag, mode, level,
// ship, give, drop, spawn, timescale, god, dump, screenshot, quit; docs/console.md), its
// before-tick hook (god mode) and its gate: commands start once the main scene has run its first
// tick, so a script's first line meets the shell, the screens and the sound manager in place.
void InstallGameCommands(ConsoleRunner& runner);

}  // namespace app
