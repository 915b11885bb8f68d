// Runs the game-server stand-in on loopback for local play. Prints the
// address; with --port-file also writes the port there so scripts can find
// it. The keys are read from the game's backend settings file, so the
// stand-in and the game agree on them without either holding a copy.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "server/gameserver/GameServerStandIn.h"

namespace {
// Set by the signal handler and polled by main; volatile sig_atomic_t is a type the language lets
// a handler write.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

int Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--port N] [--port-file FILE] [--settings Backend.json] [--db FILE]\n"
                 "          [--token-expiry SECONDS] [--refresh-expiry SECONDS] [--require-session]\n",
                 program);
    return 2;
}

// Accepts a whole, non-negative number. For "80x" stol stops after 2 of 3 characters, so the
// result is false; text without a number or out of range throws and is false too. out may change
// even then, so main passes a scratch variable.
bool ReadNumber(const std::string& text, long& out) {
    try {
        std::size_t used = 0;
        out = std::stol(text, &used);
        return used == text.size() && out >= 0;
    } catch (...) {
        return false;
    }
}
}  // namespace

int main(int argc, char** argv) {
    testsrv::gameserver::StandInSettings settings;
    std::string settingsFile = "assets/Settings/Backend.json";
    std::string portFile;
    long port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long number = 0;
        // The comma keeps both steps in the branch, and ++i skips the value just used. An option
        // whose value is missing or refused, such as port 70000, matches no branch and ends in
        // Usage.
        if (arg == "--port" && hasValue && ReadNumber(argv[i + 1], number) && number <= 65535) port = number, ++i;
        else if (arg == "--port-file" && hasValue) portFile = argv[++i];
        else if (arg == "--settings" && hasValue) settingsFile = argv[++i];
        else if (arg == "--db" && hasValue) settings.DatabasePath = argv[++i];
        else if (arg == "--token-expiry" && hasValue && ReadNumber(argv[i + 1], number))
            settings.TokenExpiry = std::chrono::seconds(number), ++i;
        else if (arg == "--refresh-expiry" && hasValue && ReadNumber(argv[i + 1], number))
            settings.RefreshTokenExpiry = std::chrono::seconds(number), ++i;
        else if (arg == "--require-session") settings.RequireSession = true;
        else return Usage(argv[0]);
    }
    std::ifstream in(settingsFile);
    std::stringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    // A missing key yields the null default, which is no string, so absent and wrongly typed keys
    // are caught together before they are read below.
    if (!in || !json.is_object() || !json.value("serverKey", nlohmann::json()).is_string() ||
        !json.value("httpKey", nlohmann::json()).is_string()) {
        std::fprintf(stderr, "cannot read serverKey and httpKey from %s\n", settingsFile.c_str());
        return 1;
    }
    settings.ServerKey = json["serverKey"].get<std::string>();
    settings.HttpKey = json["httpKey"].get<std::string>();

    testsrv::gameserver::GameServerStandIn server(settings);
    if (!server.DatabaseOpen()) {
        std::fprintf(stderr, "cannot open the database %s\n", settings.DatabasePath.c_str());
        return 1;
    }
    if (!server.Start(static_cast<int>(port))) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%ld\n", port);
        return 1;
    }
    // Written after Start, so that a request for port 0 records the port really bound. The
    // temporary stream closes at the end of the statement, so the file is complete before the
    // address is printed.
    if (!portFile.empty()) std::ofstream(portFile) << server.Port() << "\n";
    std::printf("game server stand-in at %s\n", server.BaseUrl().c_str());
    // Output to a pipe is buffered, and a script waiting for the address would not see it without
    // this.
    std::fflush(stdout);
    // Until here a signal ends the process in the default way; from now on it sets g_stop, which
    // the loop notices within about 100 ms.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}
