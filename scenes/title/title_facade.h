// The title screen as a visitor sees it.
#pragma once

#include "app/scene_facade.h"

const SceneFacade& titleFacade();
