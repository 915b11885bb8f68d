/*
 * Produces two kinds of bad loopback address: one where connecting hangs and one where it is
 * refused. For the first, the constructor listens with the smallest backlog and opens connections
 * to itself until one stays unanswered; only then is m_port set, so a port of 0 means the state
 * was not reached. For the second, FindClosedPort binds a port, notes its number and releases it.
 */
#include "server/testing/UnresponsiveListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace testsrv {
namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // Port 0 asks the kernel to pick a free port, which BoundPort then reads back.
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

int BoundPort(int fd) {
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return 0;
    return ntohs(addr.sin_port);
}

// Starts a non-blocking connect; true once it has completed (the kernel put
// it in the accept queue), false when it is left hanging.
bool ConnectCompletes(int fd, int port) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    sockaddr_in addr = Loopback(port);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return true;
    if (errno != EINPROGRESS) return false;
    pollfd p{fd, POLLOUT, 0};
    // An attempt with no answer after 100 ms counts as hanging.
    if (poll(&p, 1, 100) <= 0) return false;
    int err = 0;
    socklen_t len = sizeof err;
    // Writable only means the attempt has ended; SO_ERROR tells success (0) from failure.
    getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
    return err == 0;
}

}  // namespace

UnresponsiveListener::UnresponsiveListener() {
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    if (m_listener < 0) return;
    sockaddr_in addr = Loopback(0);
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(m_listener, 0) != 0) return;
    int port = BoundPort(m_listener);
    // Fill the accept queue until a connection attempt no longer completes.
    for (int i = 0; i < 16; ++i) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return;
        // Fillers stay open until the destructor, since they are what keeps the queue full. The
        // one left hanging is kept too.
        m_fillers.push_back(fd);
        if (!ConnectCompletes(fd, port)) {
            m_port = port;
            return;
        }
    }
}

UnresponsiveListener::~UnresponsiveListener() {
    for (int fd : m_fillers) close(fd);
    if (m_listener >= 0) close(m_listener);
}

std::string UnresponsiveListener::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

int FindClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in addr = Loopback(0);
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) port = BoundPort(fd);
    close(fd);
    return port;
}

}  // namespace testsrv
