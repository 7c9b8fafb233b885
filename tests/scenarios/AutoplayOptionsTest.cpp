// The bot's profile is named on the command line; a name the game does not know is refused, and
// every bot run ends by saying how its mission went, even one cut short.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "scenarios/CompoundRun.h"

namespace {
int RunGame(const TempFolder& data, const std::string& args) {
    std::ostringstream cmd;
    cmd << NINEFOLD_BINARY << " --headless --data-dir " << data.path().string() << " " << args << " >"
        << (data / "stdout.txt") << " 2>" << (data / "stderr.txt");
    const int status = std::system(cmd.str().c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const TempFolder& data, const char* name) {
    std::ifstream in(data / name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(AutoplayOptionsTest, AnUnknownProfileIsRefused) {
    TempFolder data;
    EXPECT_EQ(RunGame(data, "--autoplay=clever --scene Compound"), 2);
    EXPECT_NE(Read(data, "stderr.txt").find("--autoplay= needs full or naive, not clever"), std::string::npos)
        << Read(data, "stderr.txt");
}

// The campaign starts at the boot scene and is played by the bot: without it, or sent to a scene, it is refused.
TEST(AutoplayOptionsTest, ACampaignWithoutTheBotOrWithASceneIsRefused) {
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"--campaign", "--campaign needs --autoplay"},
        {"--autoplay --campaign --scene Streets", "--campaign starts at the boot scene and takes no --scene"},
        {"--autoplay --campaign-levels 2", "--campaign-levels goes with --campaign"},
        {"--autoplay --campaign --campaign-levels 0", "--campaign-levels needs a number of levels from 1 to 9, not 0"},
        {"--autoplay --campaign --campaign-levels 12", "--campaign-levels needs a number of levels from 1 to 9, not 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        TempFolder data;
        EXPECT_EQ(RunGame(data, c.args), 2);
        EXPECT_NE(Read(data, "stderr.txt").find(c.message), std::string::npos) << Read(data, "stderr.txt");
    }
}

TEST(AutoplayOptionsTest, ARunCutShortSaysItIsUnfinished) {
    TempFolder data;
    ASSERT_EQ(RunGame(data, "--autoplay=naive --scene Compound --seconds 3"), 0) << Read(data, "stderr.txt");
    EXPECT_EQ(Read(data, "stdout.txt").rfind("bot (naive) unfinished Compound in ", 0), 0u) << Read(data, "stdout.txt");
}
}  // namespace
