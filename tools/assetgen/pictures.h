// The makers of every picture: the character's parts, the controls, the thumbnails and the rooms.
#pragma once

#include <string>

#include "paint.h"

namespace assetgen {

// A picture maker: gets the item number (0 for a single picture) and returns the picture.
using PictureMaker = Surface (*)(int number);

// The maker for a listed name pattern ("ozi_dressup_hair_%d.png"); null when there is none.
PictureMaker findPictureMaker(const std::string& pattern);

// Makers the catalogue uses, one file each.
Surface makeTitleArt(int);
Surface makePlayButton(int);
Surface makeMoreButton(int);
Surface makeRateButton(int);
Surface makeMusicOn(int);
Surface makeMusicOff(int);
Surface makeHomeButton(int);
Surface makeNextArrow(int);
Surface makePrevArrow(int);
Surface makeSidePanel(int);
Surface makeUpArrow(int);
Surface makeDownArrow(int);
Surface makeHueTrack(int);
Surface makeHueThumb(int);
Surface makeToolPanel(int);
Surface makeNextScene(int);
Surface makeEyeDesk(int);
Surface makeShadowDesk(int);
Surface makeLashDesk(int);
Surface makeBlushDesk(int);
Surface makeDoneButton(int);
Surface makeBackgroundButton(int);
Surface makeCameraButton(int);
Surface makeShareButton(int);

Surface makeTitleBackground(int);
Surface makeMakeupBackground(int);
Surface makeDressupBackground(int);
Surface makeShowBackground(int number);

}  // namespace assetgen
