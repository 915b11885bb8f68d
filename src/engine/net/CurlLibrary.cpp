/*
 * Opens libcurl by name at run time and keeps one answer per name for the whole process. Load
 * looks the name up in a map behind a mutex, and on the first request Open binds the functions and
 * runs libcurl's global initialisation. A failure is kept like a success, with its message, so a
 * later call gets the same error without another attempt.
 */
#include "engine/net/CurlLibrary.h"

#include <map>
#include <memory>
#include <mutex>

#include "engine/platform/RuntimeLibrary.h"

namespace engine::net {
namespace {

struct Loaded {
    std::unique_ptr<CurlLibrary> Library;
    std::string Error;
};

Loaded Open(const std::string& name) {
    Loaded result;
    auto lib = std::make_unique<CurlLibrary>();
    RuntimeLibrary library(name);
    library.Bind("curl_global_init", lib->GlobalInit)
        .Bind("curl_multi_init", lib->MultiInit)
        .Bind("curl_multi_cleanup", lib->MultiCleanup)
        .Bind("curl_multi_add_handle", lib->MultiAddHandle)
        .Bind("curl_multi_remove_handle", lib->MultiRemoveHandle)
        .Bind("curl_multi_perform", lib->MultiPerform)
        .Bind("curl_multi_info_read", lib->MultiInfoRead)
        .Bind("curl_multi_poll", lib->MultiPoll)
        .Bind("curl_easy_init", lib->EasyInit)
        .Bind("curl_easy_cleanup", lib->EasyCleanup)
        .Bind("curl_easy_setopt", lib->EasySetopt)
        .Bind("curl_easy_getinfo", lib->EasyGetinfo)
        .Bind("curl_easy_strerror", lib->EasyStrerror)
        .Bind("curl_slist_append", lib->SlistAppend)
        .Bind("curl_slist_free_all", lib->SlistFreeAll);
    if (!library.Ok()) {
        result.Error = library.Error();
        return result;
    }
    // This runs while Load holds its mutex, so two threads cannot initialise the same library at
    // once.
    if (lib->GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        result.Error = "cannot start " + name;
        return result;
    }
    result.Library = std::move(lib);
    return result;
}

}  // namespace

const CurlLibrary* CurlLibrary::Load(const std::string& name, std::string* error) {
    static std::mutex mutex;
    // Never destroyed: a client living in a static may end after this map.
    static auto* loaded = new std::map<std::string, Loaded>();
    std::lock_guard lock(mutex);
    auto it = loaded->find(name);
    if (it == loaded->end()) it = loaded->emplace(name, Open(name)).first;
    if (!it->second.Library && error) *error = it->second.Error;
    // Entries are not erased, so callers may hold this pointer until the process ends.
    return it->second.Library.get();
}

}  // namespace engine::net
