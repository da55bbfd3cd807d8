#pragma once

#include <string>
#include <vector>

// Messages the player must read, whatever screen is shown: a save file that could not be read
// and was kept aside, progress that could not be saved, a second copy of the game that saves
// nothing, an endless level left out because it is broken. The notice banner (ui/NoticeBanner)
// takes each as it comes and shows it over every screen.
std::vector<std::string>& PlayerNotices();
