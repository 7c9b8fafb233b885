/*
 * Registers DragSurface, whose inline handlers pass each event to the matching notification.
 */
#include "platform/ui/UiDragSurface.h"

NF_REGISTER(DragSurface)
