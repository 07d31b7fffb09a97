#include "host/sdl/open_gl_check.h"

#include <SDL2/SDL_syswm.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace host::sdl {

namespace {

bool usable(const std::filesystem::path& device) { return ::access(device.c_str(), R_OK | W_OK) == 0; }

// A render node or card of the kernel's display drivers, or NVIDIA's own.
bool gpuDeviceUsable() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if ((name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) && usable(entry.path())) return true;
    }
    return usable("/dev/nvidiactl");
}

// An X server renders OpenGL on a GPU for its clients through DRI (or
// NVIDIA's extension); without either, the client library falls back to
// drawing in the processor. Asked through the Xlib that SDL already loaded.
bool xServerRendersDirectly(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) return true;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    const auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(xlib, "XQueryExtension"));
    bool direct = !query;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0;
        int event = 0;
        int error = 0;
        if (query && query(info.info.x11.display, extension, &opcode, &event, &error)) direct = true;
    }
    SDL_UnloadObject(xlib);
    return direct;
}

}  // namespace

bool openGlWouldBeEmulated(SDL_Window* window) { return !gpuDeviceUsable() || !xServerRendersDirectly(window); }

}  // namespace host::sdl
