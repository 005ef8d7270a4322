// The dress-up scene as a visitor sees it.
#pragma once

#include "app/scene_surface.h"

const SceneSurface& dressupSurface();
