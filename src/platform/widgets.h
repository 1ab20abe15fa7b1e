#pragma once
// Every control the windows are made of, beyond the toolkit's own.
#include "platform/buttons.h"
#include "platform/controls.h"
#include "platform/frames.h"
#include "platform/imagebox.h"
#include "platform/pictures.h"
#include "platform/shapes.h"
