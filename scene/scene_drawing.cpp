/*
 * Draws a scene by handing each call to its operation's replay function.
 */
#include <string>

#include "scene.h"
#include "scene_operations.h"

void draw_scene(const Scene& scene, LowLevelRenderer& renderer, const char* command_line) {
    const std::string command = command_line ? command_line : "";
    renderer.set_font(font_acme_5_outlines);
    // Order matters: a set_font governs the text calls after it.
    for (const SceneCall& call : scene.calls) {
        call.operation->replay(renderer, CallArguments(call, command));
    }
}
