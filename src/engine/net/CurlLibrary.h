#pragma once
// libcurl's entry points, loaded with dlopen the first time a client needs
// them instead of at start-up: libcurl brings about two dozen libraries of
// its own (TLS, ssh, ldap, kerberos, idn, ...), whose loading and linking
// cost most launches, and most launches reach their first screen without a
// single request.
#include <curl/curl.h>

#include <string>

namespace engine::net {

struct CurlLibrary {
    decltype(&curl_global_init) GlobalInit = nullptr;
    decltype(&curl_multi_init) MultiInit = nullptr;
    decltype(&curl_multi_cleanup) MultiCleanup = nullptr;
    decltype(&curl_multi_add_handle) MultiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) MultiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) MultiPerform = nullptr;
    decltype(&curl_multi_info_read) MultiInfoRead = nullptr;
    decltype(&curl_multi_poll) MultiPoll = nullptr;
    decltype(&curl_easy_init) EasyInit = nullptr;
    decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
    decltype(&curl_easy_setopt) EasySetopt = nullptr;
    decltype(&curl_easy_getinfo) EasyGetinfo = nullptr;
    decltype(&curl_easy_strerror) EasyStrerror = nullptr;
    decltype(&curl_slist_append) SlistAppend = nullptr;
    decltype(&curl_slist_free_all) SlistFreeAll = nullptr;

    // The library of that name, loaded and globally initialised once per
    // process (later calls return the same answer); null when it cannot be
    // loaded, with the reason in *error.
    static const CurlLibrary* Load(const std::string& name, std::string* error);
};

}  // namespace engine::net
