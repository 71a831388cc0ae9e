// The storyboard "Main": every scene identifier the app instantiates, registered in one place.
//
// Registration is explicit (not by static initialisers, which a static library would drop). Each
// area registers its own scenes (registerLotteryScenes and the like); this file calls them all.
#pragma once

namespace veltrox {

// Registers every scene and segue of "Main", sets the initial scene and installs the road from the
// log-on scene to the main one (AccountShell::setAfterLogon). Idempotent.
void registerMainStoryboard();

} // namespace veltrox
