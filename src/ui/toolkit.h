// The whole text-screen toolkit.
#pragma once

#include "base/cp437.h"
#include "base/numbers.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "ui/backend.h"
#include "ui/colors.h"
#include "ui/draw.h"
#include "ui/field.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "ui/video.h"
