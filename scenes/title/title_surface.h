// The title screen as a visitor sees it.
#pragma once

#include "app/scene_surface.h"

const SceneSurface& titleSurface();
