/*
 * Binds first, then runs the accept loop on the caller's thread and polls until it is up.
 */
#include "server/http/LoopbackListen.h"

#include <httplib.h>

#include <chrono>

namespace testsrv {

int ListenOnLoopback(httplib::Server& server, int port, std::thread& thread) {
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                                : (server.bind_to_port("127.0.0.1", port) ? port : 0);
    if (bound <= 0) return 0;
    thread = std::thread([&server] { server.listen_after_bind(); });
    // The wait gives up after 2000 one-millisecond sleeps.
    for (int i = 0; i < 2000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

}  // namespace testsrv
