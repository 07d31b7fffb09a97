/*
 * Turns SDL key, mouse and drop events into hand-overs that join the key queue. takeHandOverEvent
 * sorts the events, and text to paste goes through offerPaste, which takes over SDL's buffer and
 * frees it. The strings of drop events are freed here as well, so the same event must not be
 * handled twice.
 */
#include "host/sdl/window_clipboard.h"

#include <string>

#include "host/common/key_queue.h"
#include "machine/machine.h"

namespace host::sdl {

namespace {

// SDL's text, which the caller frees; a paste only when there is any.
void offerPaste(KeyQueue& keys, machine::Machine& machine, char* text) {
    if (!text) return;
    std::string pasted(text);
    SDL_free(text);
    if (!pasted.empty()) keys.arrive(machine, machine::HandOver{machine::HandOver::Kind::Paste, std::move(pasted)});
}

// Keys are told by scancode, their place on the keyboard, so a layout that moves V does not move
// the paste key. Caps Lock and Num Lock make no difference.
bool isPasteKey(const SDL_KeyboardEvent& key) {
    const std::uint16_t mod = key.keysym.mod;
    const bool ctrl = (mod & KMOD_CTRL) != 0;
    const bool shift = (mod & KMOD_SHIFT) != 0;
    const bool alt = (mod & (KMOD_ALT | KMOD_GUI)) != 0;
    if (alt) return false;
    if (key.keysym.scancode == SDL_SCANCODE_V) return ctrl && !shift;
    if (key.keysym.scancode == SDL_SCANCODE_INSERT) return shift && !ctrl;
    return false;
}

// The primary selection (X11's, Wayland's), which SDL offers from 2.26;
// a build against an older SDL pastes the clipboard instead.
char* primarySelectionText() {
#if SDL_VERSION_ATLEAST(2, 26, 0)
    return SDL_GetPrimarySelectionText();
#else
    return SDL_GetClipboardText();
#endif
}

}  // namespace

bool takeHandOverEvent(KeyQueue& keys, machine::Machine& machine, const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
        if (!isPasteKey(event.key)) return false;
        offerPaste(keys, machine, SDL_GetClipboardText());
        // True even when the clipboard was empty: whether Ctrl+V is taken does not depend on what
        // was copied.
        return true;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_MIDDLE) return false;
        offerPaste(keys, machine, primarySelectionText());
        return true;
    case SDL_DROPFILE:
        // The name is SDL's allocation and is freed only after arrive has returned.
        if (event.drop.file) {
            keys.arrive(machine, machine::HandOver{machine::HandOver::Kind::OpenFile, event.drop.file});
            SDL_free(event.drop.file);
        }
        return true;
    case SDL_DROPTEXT: offerPaste(keys, machine, event.drop.file); return true;
    default: return false;
    }
}

}  // namespace host::sdl
