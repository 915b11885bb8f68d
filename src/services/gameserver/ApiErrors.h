#pragma once
// How a call to the game server fails. An error reply keeps the server's own
// HTTP status, error code and message; anything else (no connection, a time
// limit, a reply that is not what the API describes, a refused address) is a
// ClientError. Neither text ever holds a key, a token or a request address.
#include <stdexcept>
#include <string>

namespace services::gameserver {

class ApiResponseError : public std::runtime_error {
public:
    ApiResponseError(long statusCode, int grpcStatusCode, std::string message);

    long StatusCode() const { return m_statusCode; }
    // The server's own error code (0 when the reply carried none).
    int GrpcStatusCode() const { return m_grpcStatusCode; }
    const std::string& Message() const { return m_message; }

private:
    long m_statusCode;
    int m_grpcStatusCode;
    std::string m_message;
};

class ClientError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace services::gameserver
