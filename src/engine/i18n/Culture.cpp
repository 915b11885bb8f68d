/*
 * Looks up date and time formats by culture name and keeps the process-wide current culture. Names
 * are normalised on both sides of a comparison, so locale strings from the environment match the
 * table. The mutex guards the current culture; the table and the invariant culture are constant
 * after their first use.
 */
#include "engine/i18n/Culture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

const std::vector<Culture>& Table() {
    static const std::vector<Culture> table = {
        {"en-US", "M/d/yyyy", "h:mm:ss tt", "AM", "PM"},
        {"en-CA", "yyyy-MM-dd", "h:mm:ss tt", "a.m.", "p.m."},
        {"en-GB", "dd/MM/yyyy", "HH:mm:ss", "AM", "PM"},
        {"de-DE", "dd.MM.yyyy", "HH:mm:ss", "AM", "PM"},
        {"fr-FR", "dd/MM/yyyy", "HH:mm:ss", "AM", "PM"},
        {"es-ES", "dd/MM/yyyy", "H:mm:ss", "a. m.", "p. m."},
        {"pt-BR", "dd/MM/yyyy", "HH:mm:ss", "AM", "PM"},
        {"vi-VN", "dd/MM/yyyy", "HH:mm:ss", "SA", "CH"},
        {"ja-JP", "yyyy/MM/dd", "H:mm:ss", "午前", "午後"},
        {"ko-KR", "yyyy-MM-dd", "tt h:mm:ss", "오전", "오후"},
    };
    return table;
}

std::string Normalise(std::string_view name) {
    // Cuts off the encoding and modifier, then unifies separator and case: "de_DE.UTF-8" becomes
    // "de-de".
    const auto end = name.find_first_of(".@");
    std::string out(name.substr(0, end));
    for (char& c : out) {
        if (c == '_') c = '-';
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::mutex g_mutex;
Culture g_current;

}  // namespace

const Culture& Culture::Invariant() {
    static const Culture invariant;
    return invariant;
}

std::optional<Culture> Culture::Find(std::string_view name) {
    const std::string key = Normalise(name);
    // "C.UTF-8" also ends here, since its suffix is already cut.
    if (key.empty() || key == "invariant" || key == "c" || key == "posix") return Invariant();
    // The whole name must match; a bare "de" finds nothing.
    for (const auto& culture : Table())
        if (Normalise(culture.Name) == key) return culture;
    return std::nullopt;
}

std::vector<std::string> Culture::KnownNames() {
    std::vector<std::string> names;
    for (const auto& culture : Table()) names.push_back(culture.Name);
    return names;
}

Culture Culture::FromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        // The first variable that is set and not empty decides. If its name is unknown the result
        // is Invariant, and later variables are not tried.
        return Find(value).value_or(Invariant());
    }
    return Invariant();
}

// Returns a copy made under the lock, so a later SetCurrent cannot change what the caller holds.
Culture Culture::Current() {
    std::lock_guard lock(g_mutex);
    return g_current;
}

void Culture::SetCurrent(const Culture& culture) {
    std::lock_guard lock(g_mutex);
    g_current = culture;
}

bool Culture::SetCurrent(std::string_view name) {
    const auto culture = Find(name);
    // An unknown name leaves the current culture as it was.
    if (!culture) return false;
    SetCurrent(*culture);
    return true;
}

}  // namespace engine
