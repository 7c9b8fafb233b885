/*
 * Refuses every screenshot, naming the requested path in the error and writing nothing.
 */
#include "platform/backends/headless/NullRenderer.h"

bool NullRenderer::Screenshot(const std::string& path, std::string& error) {
    error = "No picture to save to " + path + ": the headless run has no window";
    return false;
}
