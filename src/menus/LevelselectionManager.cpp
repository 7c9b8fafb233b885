#include "menus/LevelselectionManager.h"

NF_REGISTER(LevelselectionManager)
