/*
 * Builds the exception text for an error reply, such as "HTTP 404 (code 5): not found", and keeps
 * its three parts for separate reading.
 */
#include "services/gameserver/ApiErrors.h"

namespace services::gameserver {

// The base class is initialised first, so the text is built before message is moved into the
// member.
ApiResponseError::ApiResponseError(long statusCode, int grpcStatusCode, std::string message)
    : std::runtime_error("HTTP " + std::to_string(statusCode) + " (code " + std::to_string(grpcStatusCode) +
                         "): " + message),
      m_statusCode(statusCode),
      m_grpcStatusCode(grpcStatusCode),
      m_message(std::move(message)) {}

}  // namespace services::gameserver
