#pragma once
// An actor reaching up into the flow that drives it: the layering check must refuse it.
#include "game/flow/GameManager.h"
