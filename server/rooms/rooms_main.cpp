// The room service for local play: listens on loopback, on the port given
// with --port or on one the system picks; prints the address and, with
// --port-file, writes the port there so scripts can find it.
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "server/rooms/RoomServer.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string portFile;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (!end || *end != '\0' || value < 0 || value > 65535) {
                std::fprintf(stderr, "--port: '%s' is not a port number\n", argv[i]);
                return 2;
            }
            port = static_cast<int>(value);
        } else if (arg == "--port-file" && i + 1 < argc) {
            portFile = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--port N] [--port-file FILE]\n", argv[0]);
            return 2;
        }
    }
    // Each player holds one socket; take every descriptor the system allows.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    testsrv::RoomServer server;
    if (!server.Start(port)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    if (!portFile.empty()) {
        // Written whole under another name first, so a reader never sees half a number.
        const std::string temp = portFile + ".tmp";
        std::ofstream(temp) << server.Port() << "\n";
        std::rename(temp.c_str(), portFile.c_str());
    }
    std::printf("rooms at %s\n", server.Url().c_str());
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}
