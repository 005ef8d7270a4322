// Where play leads: the one place that names the scene after the title screen.
#pragma once

#include "engine/scene/scene.h"

// A new make-up scene.
engine::Scene* createNextSceneAfterTitle();
