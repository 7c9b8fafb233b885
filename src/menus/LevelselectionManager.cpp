#include "menus/LevelselectionManager.h"

NF_REGISTER(LevelselectionManager)

void LevelselectionManager::Describe(TypeBuilder<LevelselectionManager>&) {}
