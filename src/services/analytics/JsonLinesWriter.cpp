#include "services/analytics/JsonLinesWriter.h"

#include <fstream>

#include "engine/core/Log.h"

namespace services::analytics {

bool JsonLinesWriter::CanWrite() const {
    std::error_code ec;
    if (m_path.has_parent_path()) std::filesystem::create_directories(m_path.parent_path(), ec);
    std::ofstream out(m_path, std::ios::app | std::ios::binary);
    return static_cast<bool>(out);
}

bool JsonLinesWriter::Append(const nlohmann::ordered_json& record) {
    // Callers pass text from anywhere (song names, server answers); bytes that
    // are not UTF-8 are replaced rather than allowed to throw.
    std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    line += '\n';
    std::error_code ec;
    if (m_path.has_parent_path()) std::filesystem::create_directories(m_path.parent_path(), ec);
    std::ofstream out(m_path, std::ios::app | std::ios::binary);
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.flush();
    const bool ok = static_cast<bool>(out);
    if (!ok && !m_failing) engine::Log::Error("[JsonLines] cannot write " + m_path.string());
    m_failing = !ok;
    return ok;
}

}  // namespace services::analytics
