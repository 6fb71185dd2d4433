#pragma once
// A pool reaching up into the scene system: the layering check must refuse it.
#include "framework/scenes/SceneSystem.h"
