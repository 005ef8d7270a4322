// The frame the game is laid out in: every scene table, script point and dump position is in it.
#pragma once

#include "engine/core/math.h"

// Portrait, design units. It is also the design resolution: on a screen of another shape the
// visible size stretches it sideways, and the scenes scale reference points by visible / frame.
inline constexpr engine::Size kReferenceFrame{768, 1024};
