#pragma once
// Loopback addresses that misbehave at the TCP level, for connection tests
// that must work without any outside network.
#include <string>
#include <vector>

namespace testsrv {

// A listening socket whose accept queue is kept full, so the kernel ignores
// further connection attempts: a client's connect hangs until it times out.
class UnresponsiveListener {
public:
    UnresponsiveListener();
    ~UnresponsiveListener();
    UnresponsiveListener(const UnresponsiveListener&) = delete;
    UnresponsiveListener& operator=(const UnresponsiveListener&) = delete;

    bool IsValid() const { return m_port > 0; }
    int Port() const { return m_port; }
    std::string BaseUrl() const;

private:
    int m_listener = -1;
    std::vector<int> m_fillers;
    int m_port = 0;
};

// A loopback port that nothing listens on at the moment of the call, so a
// connection to it is refused.
int FindClosedPort();

}  // namespace testsrv
