/*
 * Loads the program's optional parts as shared objects from the module folder and hands out each
 * one's function table. A module is accepted only when its header matches this build, and the
 * accepted header is kept by name, so later requests skip both loading and checking.
 */
#include "host/common/run_time_module.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <map>

#include "host/common/install_layout.h"

namespace host {

const void* openModuleTable(std::string_view name, std::size_t tableSize, std::string& why) {
    // Each module is opened once; it is never closed, so that what it
    // registered with its libraries (handlers, threads) stays valid to the end.
    static std::map<std::string, const ModuleHeader*, std::less<>> opened;
    // The table size was compared when the module was first opened and is not compared again here,
    // so one name must stay tied to one table type.
    if (const auto found = opened.find(name); found != opened.end()) return found->second->table;

    const std::filesystem::path folder = moduleFolder();
    if (folder.empty()) {
        why = "the program's own folder is unknown";
        return nullptr;
    }
    const std::filesystem::path path = folder / (std::string(name) + ".so");
    // RTLD_NOW makes an unresolved symbol fail here, where why can report it, rather than at some
    // later call through the table.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        why = error ? error : "cannot open " + path.string();
        return nullptr;
    }
    const auto entry = reinterpret_cast<ModuleEntry>(dlsym(handle, moduleEntryName));
    const ModuleHeader* header = entry ? entry() : nullptr;
    // The interface version is compared before the fields after it are read, and the checks stop
    // at the first mismatch.
    if (!header || header->interfaceVersion != moduleInterfaceVersion || !header->programVersion ||
        std::strcmp(header->programVersion, SCRIPTROLLER_VERSION) != 0 || header->tableSize != tableSize ||
        !header->table) {
        dlclose(handle);
        why = path.string() + " belongs to another build of the program";
        return nullptr;
    }
    opened.emplace(std::string(name), header);
    return header->table;
}

}  // namespace host
