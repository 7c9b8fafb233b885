#include "platform/ui/UiEventTrigger.h"

NF_REGISTER(EventTrigger)
