/*
 * Keeps each text set in memory, and goes through SDL's clipboard only while its video subsystem
 * runs; the text SDL returns is a copy to be freed.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

namespace tl {

namespace {
bool systemClipboard() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
} // namespace

bool Clipboard::setText(const std::string& text) {
    m_text = text;
    return !systemClipboard() || SDL_SetClipboardText(text.c_str()) == 0;
}

std::string Clipboard::text() const {
    if (!systemClipboard()) return m_text;
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

} // namespace tl
