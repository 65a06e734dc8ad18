// The UI module in one include: canvases, rect transforms, graphics, widgets, layout, icons,
// particles, tweens and the systems that route the pointer and draw.
#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/fill_geometry.h"
#include "engine/ui/graphics.h"
#include "engine/ui/icons.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/particle_burst.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_draw_system.h"
#include "engine/ui/ui_registry.h"
#include "engine/ui/ui_tweens.h"
