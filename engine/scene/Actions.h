#pragma once

// Every action and ease, for files that use several.
#include "engine/scene/Action.h"
#include "engine/scene/ActionComposite.h"
#include "engine/scene/ActionEase.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/ActionManager.h"
