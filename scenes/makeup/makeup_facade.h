// The make-up scene as a visitor sees it.
#pragma once

#include "app/scene_facade.h"

const SceneFacade& makeupFacade();
