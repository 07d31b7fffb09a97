/*
 * Loads a shared module, checks its header against this build and hands out its function table.
 * Accepted headers are cached by path, so later requests skip loading and the version checks but
 * still compare the table size. Failures before that are not cached, and a later call tries again.
 */
#include "platform/run_time_module.h"

#include <dlfcn.h>

#include <cstring>
#include <map>

namespace platform {

const void* openModuleTable(const std::filesystem::path& folder, std::string_view name, std::size_t tableSize,
                            std::string& why) {
    if (folder.empty()) {
        why = "the program's own folder is unknown";
        return nullptr;
    }
    const std::filesystem::path path = folder / (std::string(name) + ".so");
    // Each module is opened once; it is never closed, so that what it
    // registered with its libraries (handlers, threads) stays valid to the end.
    static std::map<std::filesystem::path, const ModuleHeader*> opened;
    const ModuleHeader* header = nullptr;
    if (const auto found = opened.find(path); found != opened.end()) {
        header = found->second;
    } else {
        // RTLD_NOW makes an unresolved symbol fail here, not at a later call; RTLD_LOCAL keeps the
        // module's symbols from resolving references in libraries loaded afterwards.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* error = dlerror();
            why = error ? error : "cannot open " + path.string();
            return nullptr;
        }
        const auto entry = reinterpret_cast<ModuleEntry>(dlsym(handle, moduleEntryName));
        header = entry ? entry() : nullptr;
        // The order matters: the interface version is compared before the other fields are read,
        // and strcmp needs a non-null string.
        if (!header || header->interfaceVersion != moduleInterfaceVersion || !header->programVersion ||
            std::strcmp(header->programVersion, SCRIPTROLLER_VERSION) != 0 || !header->table) {
            dlclose(handle);
            why = path.string() + " belongs to another build of the program";
            return nullptr;
        }
        opened.emplace(path, header);
    }
    // The caller casts the table to its own type, so a different size is refused.
    if (header->tableSize != tableSize) {
        why = path.string() + " has another table of functions than the program expects";
        return nullptr;
    }
    return header->table;
}

}  // namespace platform
