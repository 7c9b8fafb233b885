/*
 * Binds menu operations by name and sends two of them straight on, one to the shop scene and the
 * other to quitting the application.
 */
#include "menus/MMSceneHandler.h"

#include "menus/Loading.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"

NF_REGISTER(MMSceneHandler)

void MMSceneHandler::Describe(TypeBuilder<MMSceneHandler>& t) {
    t.Op("WeaponShop", &MMSceneHandler::WeaponShop)
        .Op("quit", &MMSceneHandler::quit)
        .Op("Share", &MMSceneHandler::Share);
}

void MMSceneHandler::WeaponShop() { SceneManager::LoadScene(Loading::kShopScene); }
void MMSceneHandler::quit() { Device::Quit(); }
