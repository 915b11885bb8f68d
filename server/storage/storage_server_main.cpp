// Serves a folder on loopback for local play: the song files and catalogues
// the game downloads from storage. Prints the address; with --port-file also
// writes the port there so scripts can find it.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "server/storage/StaticFileServer.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    std::string root = ".";
    std::string portFile;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--root" && i + 1 < argc) root = argv[++i];
        else if (arg == "--port-file" && i + 1 < argc) portFile = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--root DIR] [--port-file FILE]\n", argv[0]);
            return 2;
        }
    }
    testsrv::StaticFileServer server(root);
    if (!server.Start()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    if (!portFile.empty()) std::ofstream(portFile) << server.Port() << "\n";
    std::printf("serving %s at %s\n", root.c_str(), server.BaseUrl().c_str());
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}
