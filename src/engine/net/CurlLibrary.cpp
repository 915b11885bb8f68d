#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

namespace engine::net {
namespace {

struct Loaded {
    std::unique_ptr<CurlLibrary> Library;
    std::string Error;
};

template <class F>
bool Bind(void* handle, const char* symbol, F& into, std::string& error) {
    into = reinterpret_cast<F>(::dlsym(handle, symbol));
    if (!into && error.empty()) error = std::string("it has no ") + symbol;
    return into != nullptr;
}

Loaded Open(const std::string& name) {
    Loaded result;
    // Kept loaded for the life of the process: transfers and their handles
    // may outlive any one client.
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        result.Error = "cannot load " + name + ": " + (why ? why : "unknown error");
        return result;
    }
    auto lib = std::make_unique<CurlLibrary>();
    std::string missing;
    Bind(handle, "curl_global_init", lib->GlobalInit, missing);
    Bind(handle, "curl_multi_init", lib->MultiInit, missing);
    Bind(handle, "curl_multi_cleanup", lib->MultiCleanup, missing);
    Bind(handle, "curl_multi_add_handle", lib->MultiAddHandle, missing);
    Bind(handle, "curl_multi_remove_handle", lib->MultiRemoveHandle, missing);
    Bind(handle, "curl_multi_perform", lib->MultiPerform, missing);
    Bind(handle, "curl_multi_info_read", lib->MultiInfoRead, missing);
    Bind(handle, "curl_multi_poll", lib->MultiPoll, missing);
    Bind(handle, "curl_easy_init", lib->EasyInit, missing);
    Bind(handle, "curl_easy_cleanup", lib->EasyCleanup, missing);
    Bind(handle, "curl_easy_setopt", lib->EasySetopt, missing);
    Bind(handle, "curl_easy_getinfo", lib->EasyGetinfo, missing);
    Bind(handle, "curl_easy_strerror", lib->EasyStrerror, missing);
    Bind(handle, "curl_slist_append", lib->SlistAppend, missing);
    Bind(handle, "curl_slist_free_all", lib->SlistFreeAll, missing);
    if (!missing.empty()) {
        result.Error = "cannot use " + name + ": " + missing;
        ::dlclose(handle);
        return result;
    }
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
    return it->second.Library.get();
}

}  // namespace engine::net
