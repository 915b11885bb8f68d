#pragma once
// The one way the local HTTP stand-ins start listening: on loopback only,
// on the port asked for or (0) a free one.
#include <thread>

namespace httplib {
class Server;
}

namespace testsrv {

// Binds `server` and runs its accept loop on `thread`; returns the port, or 0
// when it could not bind. Returns only once the loop runs, because the
// library ignores a stop() that comes before it: a Stop right after Start
// would otherwise hang.
int ListenOnLoopback(httplib::Server& server, int port, std::thread& thread);

}  // namespace testsrv
