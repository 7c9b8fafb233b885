#pragma once
// Command line of the game.
#include <optional>
#include <string>

struct Options {
    bool headless = false;
    bool help = false;
    bool autoplay = false;
    std::string autoplayProfile = "full";  // --autoplay=NAME
    bool campaign = false;                  // the bot plays the campaign through the menus
    int campaignLevels = 0;                 // and stops after this many (0: up to the first coming soon)
    std::string dataDir;
    std::string assetsDir;
    std::string scene;
    std::optional<double> seconds;
    std::string dumpFile;
    std::string inputFile;
    std::string screenshotFile;
    std::string audioOut;
    std::optional<int> quality;  // device quality level, 0 to 2
    int width = 1280;
    int height = 720;
};

// Parses argv; on a bad command line returns nullopt with `error` set.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* UsageText();
