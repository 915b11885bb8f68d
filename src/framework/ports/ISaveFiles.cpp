/*
 * Forwards each save file operation to the engine's save store under the same name, and builds the
 * keep-aside copy from a load and a save.
 */
#include "framework/ports/ISaveFiles.h"

#include "engine/save/SaveStore.h"

namespace Quofen {

bool ISaveFiles::Exists(const std::string& name) const
{
    return engine::SaveStore::Exists(name);
}

bool ISaveFiles::IsUnopenable(const std::string& name) const
{
    return engine::SaveStore::IsUnopenable(name);
}

std::optional<std::string> ISaveFiles::Load(const std::string& name) const
{
    return engine::SaveStore::LoadString(name);
}

bool ISaveFiles::Save(const std::string& name, const std::string& text)
{
    return engine::SaveStore::SaveString(name, text);
}

bool ISaveFiles::Delete(const std::string& name)
{
    return engine::SaveStore::DeleteFile(name);
}

bool ISaveFiles::KeepAside(const std::string& name)
{
    // This copies rather than moves, so the original stays in place. Missing or empty text returns
    // false without writing.
    auto text = engine::SaveStore::LoadString(name);
    if (!text || text->empty())
        return false;
    return engine::SaveStore::SaveString(name + KEPT_ASIDE_SUFFIX, *text);
}

} // namespace Quofen
