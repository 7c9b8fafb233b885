// Every button of every menu screen does something: each is bound (in the scene, or in code by the kit
// that built it), and pressing it, on its own screen freshly opened, logs no error. The long-lived
// offers layer's screens are walked with every scene.
#include <gtest/gtest.h>

#include "menus/MenuSceneFixture.h"
#include "platform/core/Engine.h"

namespace {
class MenuButtonsTest : public MenuSceneFixture {};

TEST_F(MenuButtonsTest, EveryButtonOfEveryMenuScreenIsBoundAndPressesWithoutAnError) {
    for (const char* scene : {"splash", "MainmenuStreet", "Weapon"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        std::vector<std::string> paths;
        for (Button* b : SceneManager::FindObjectsOfType<Button>(true)) paths.push_back(b->gameObject().path());
        ASSERT_FALSE(paths.empty() && std::string(scene) != "splash");
        for (const std::string& path : paths) {
            SCOPED_TRACE(path);
            Open(scene);
            Run(1);
            log.clear();
            Button* b = Get<Button>(path);
            if (!b) continue;
            EXPECT_GT(b->onClick.GetPersistentEventCount() + b->onClick.GetListenerCount(), 0u);
            b->onClick.Invoke();
            Frames(3);
            Engine::ClearQuit();
            EXPECT_TRUE(Errors().empty()) << Errors().front();
        }
    }
}
}  // namespace
