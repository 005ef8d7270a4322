// The page fetches the later scenes' assets while the game plays: it says here which groups are
// on their way and when each arrives, and hears when the game waits for one.
#pragma once

namespace runner {

// From now on the game's waiting is told to the page as a "makeover-assets-wait" event on the
// window (`detail`: true while it waits), which shows a waiting picture over the game.
void showAssetWaitOnThePage();

}  // namespace runner
