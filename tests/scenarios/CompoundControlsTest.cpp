// The Compound mission driven as a person would: a finger on the on-screen stick in touch mode, the
// W key in desktop mode. Either way the player walks forward (+z) from the start point.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "CompoundRun.h"
#include "platform/core/Reflect.h"
#include "support/TempFolder.h"

namespace {
struct Case {
    const char* name;
    const char* prefs;  // prefs.json of the data folder, or null
    const char* events;
};

double PlayerZAfter(const Case& c, const TempFolder& data) {
    if (c.prefs) std::ofstream(data / "prefs.json") << c.prefs;
    if (!PlayCompound(data, c.events, 15)) return -1e9;
    const JsonValue dump = ReadDump(data);
    const JsonValue* player = DumpObject(dump, "/Player");
    return player ? (*player)["position"][2].get<double>() : -1e9;
}

TEST(CompoundControlsTest, TheStickAndTheKeysWalkThePlayerForward) {
    // The mission launches about ten seconds in; the start point is at z = -34.
    const Case cases[] = {
        {"touch: drag the stick up", nullptr,
         R"({"t": 11.0, "pointer": "down", "x": 230, "y": 520}, {"t": 11.1, "pointer": "move", "x": 230, "y": 470},
            {"t": 11.2, "pointer": "move", "x": 230, "y": 430}, {"t": 14.0, "pointer": "up"})"},
        {"desktop: hold W", R"({"PCMode": 1})", R"({"t": 11.0, "key": "w", "down": true}, {"t": 14.0, "key": "w", "down": false})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        ASSERT_TRUE(ReturningPlayer(data));
    ASSERT_TRUE(ReturningPlayer(data));
        EXPECT_GT(PlayerZAfter(c, data), -34.0 + 8.0);
    }
    TempFolder idle;
    EXPECT_NEAR(PlayerZAfter({"idle", nullptr, ""}, idle), -34.0, 0.5) << "without input the player stands";
}
}  // namespace
