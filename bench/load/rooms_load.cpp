// Load test of the room service: one tessiro_rooms process on loopback,
// and ever more two-player rooms whose players each publish a score every
// 1.5 s, the way a battle does. For each step it reports whether every score
// reached the other player and the relay times (sender's write to the
// other player's read); it stops at the first step that loses a message,
// fails a join or is too slow, or when its time is up. The first step, one
// room, is the floor the others compare with.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Boost 1.74's asio uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto SCORE_EVERY = std::chrono::milliseconds(1500);
constexpr auto MEASURE_FOR = std::chrono::seconds(6);
constexpr auto TIME_BUDGET = std::chrono::seconds(100);
constexpr double TOO_SLOW_MS = 250;

const Clock::time_point g_epoch = Clock::now();
// Both players of a room run in this process and share this clock, so a time stamped by one can be
// subtracted by the other. An int32 of microseconds lasts about 2147 s, far beyond TIME_BUDGET
// plus one step.
std::int32_t NowMicros() {
    return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - g_epoch).count());
}

// Filled by all players of a step through one reference; RunStep runs the io_context on a single
// thread, so the counters need no lock.
struct Totals {
    long sent = 0;
    long received = 0;
    long outOfOrder = 0;
    int joined = 0;
    int failed = 0;
    std::vector<double> relayMs;
};

// One simulated client: it connects, shakes hands, asks for its room and then reads until an
// error, while a timer sends scores once it has joined. Pending handlers hold a shared_ptr to the
// player, so it must be owned by one from the start and lives until the last handler is gone.
class Player : public std::enable_shared_from_this<Player> {
public:
    Player(asio::io_context& io, Totals& totals, std::string room, Clock::duration offset)
        : m_ws(io), m_timer(io), m_totals(totals), m_room(std::move(room)), m_offset(offset) {}

    void Start(const tcp::endpoint& server) {
        beast::get_lowest_layer(m_ws).expires_after(std::chrono::seconds(10));
        beast::get_lowest_layer(m_ws).async_connect(server, [self = shared_from_this()](beast::error_code ec) {
            if (ec) return self->Fail();
            // The 10 s limit is for connecting only; left in place it would also cut off later
            // reads and writes.
            beast::get_lowest_layer(self->m_ws).expires_never();
            // Without no_delay the kernel could hold back small messages and add to the relay
            // times.
            beast::get_lowest_layer(self->m_ws).socket().set_option(tcp::no_delay(true), ec);
            self->m_ws.async_handshake("127.0.0.1", "/", [self](beast::error_code ec) {
                if (ec) return self->Fail();
                self->Send(Json{{"op", "hello"}, {"app", "load"}});
                self->Send(Json{{"op", "joinOrCreate"}, {"room", self->m_room}, {"options", {{"maxPlayers", 2}}}});
                self->Read();
            });
        });
    }

    // The socket stays open so that scores under way can still arrive. The flag is needed beside
    // the cancel because a timer that has just expired may already have its handler queued with no
    // error.
    void StopSending() { m_sending = false; m_timer.cancel(); }
    void Close() {
        m_closed = true;
        beast::error_code ignored;
        // Closes without a websocket closing handshake; the pending read then ends with an error,
        // which stops the read loop and drops its hold on the player.
        beast::get_lowest_layer(m_ws).socket().close(ignored);
        m_timer.cancel();
    }

private:
    void Fail() {
        // A player already counted as joined or failed is not counted as failed again.
        if (m_counted) return;
        m_counted = true;
        ++m_totals.failed;
    }

    void Send(const Json& j) {
        m_out.push_back(j.dump());
        // A websocket stream allows one async_write at a time, so a message that comes during a
        // write waits in m_out until that write's handler sends it.
        if (!m_writing) Write();
    }
    void Write() {
        m_writing = true;
        m_ws.text(true);
        // The buffer only points at the front string, which therefore stays queued until the write
        // ends; push_back on a deque does not move it.
        m_ws.async_write(asio::buffer(m_out.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            self->m_out.pop_front();
            self->m_writing = false;
            if (ec) return;
            if (!self->m_out.empty()) self->Write();
        });
    }

    void Read() {
        m_ws.async_read(m_buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return;
            const auto text = beast::buffers_to_string(self->m_buffer.data());
            self->m_buffer.consume(self->m_buffer.size());
            self->Handle(Json::parse(text, nullptr, false));
            self->Read();
        });
    }

    void Handle(const Json& j) {
        if (!j.is_object()) return;
        const std::string op = j.value("op", "");
        if (op == "joined") {
            m_actor = j.value("actor", 0);
            m_counted = true;
            ++m_totals.joined;
            ScheduleScore(m_offset);
        } else if (op == "joinFailed") {
            Fail();
        } else if (op == "props" && j.value("actor", 0) != m_actor) {
            const auto& props = j["props"];
            const int seq = props["CustomPlayer_Score"].value("i", -1);
            const int sentAt = props["SentAt"].value("i", 0);
            // Microseconds to milliseconds: sent at 1500000 and read at 1502500 gives 2.5.
            m_totals.relayMs.push_back((NowMicros() - sentAt) / 1000.0);
            ++m_totals.received;
            if (seq != m_expected) ++m_totals.outOfOrder;
            // Goes on from the number received, so one gap counts once: in 0, 1, 3, 4 only the 3
            // is out of order.
            m_expected = seq + 1;
        }
    }

    void ScheduleScore(Clock::duration after) {
        m_timer.expires_after(after);
        m_timer.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (ec || !self->m_sending || self->m_closed) return;
            // SentAt is taken when the message is built, so time spent queued in m_out is part of
            // the relay time.
            self->Send(Json{{"op", "setProps"},
                            {"actor", self->m_actor},
                            {"props", {{"CustomPlayer_Score", {{"i", self->m_seq++}}}, {"SentAt", {{"i", NowMicros()}}}}}});
            ++self->m_totals.sent;
            self->ScheduleScore(SCORE_EVERY);
        });
    }

    websocket::stream<beast::tcp_stream> m_ws;
    asio::steady_timer m_timer;
    beast::flat_buffer m_buffer;
    std::deque<std::string> m_out;
    bool m_writing = false;
    bool m_sending = true;
    bool m_closed = false;
    bool m_counted = false;
    Totals& m_totals;
    std::string m_room;
    Clock::duration m_offset;
    int m_actor = 0;
    int m_seq = 0;
    int m_expected = 0;
};

// Sorts its own copy and takes the nearest rank: for 8 values p = 0.5 gives index 0.5 * 7 + 0.5 =
// 4, and p = 0.99 gives index 7, the largest. No values give 0.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

struct StepResult {
    int rooms = 0;
    Totals totals;
    bool held = false;
};

// One step: `rooms` rooms filled with two players, scores for MEASURE_FOR,
// then a second to let the last ones arrive.
StepResult RunStep(const tcp::endpoint& server, int rooms, int run) {
    // Declared before io and players so that it outlives them; the players write into its totals.
    StepResult result;
    result.rooms = rooms;
    asio::io_context io;
    std::vector<std::shared_ptr<Player>> players;
    // Seeded with the room count, so a step has the same offsets each run. They spread the players
    // over one 1.5 s period instead of having them all send at once.
    std::mt19937 random(static_cast<unsigned>(rooms));
    std::uniform_int_distribution<int> offset(0, 1499);
    for (int r = 0; r < rooms; ++r) {
        // The run number and room count keep the rooms of different steps apart on the one server,
        // as in load-2-100-0.
        const std::string name = "load-" + std::to_string(run) + "-" + std::to_string(rooms) + "-" + std::to_string(r);
        for (int side = 0; side < 2; ++side) {
            players.push_back(std::make_shared<Player>(io, result.totals, name, std::chrono::milliseconds(offset(random))));
            players.back()->Start(server);
        }
    }
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    // Ends early once each player is counted. One without an answer after 15 s is in neither
    // count, so joined falls short and the step is not held.
    while (result.totals.joined + result.totals.failed < 2 * rooms && Clock::now() < deadline)
        io.run_for(std::chrono::milliseconds(20));
    io.run_for(MEASURE_FOR);
    for (auto& p : players) p->StopSending();
    io.run_for(std::chrono::seconds(1));
    for (auto& p : players) p->Close();
    io.run_for(std::chrono::milliseconds(200));
    const auto& t = result.totals;
    // In a two-player room each score has just one receiver, so received must equal sent.
    result.held = t.failed == 0 && t.joined == 2 * rooms && t.received == t.sent && t.outOfOrder == 0 &&
                  Percentile(t.relayMs, 0.99) <= TOO_SLOW_MS;
    return result;
}

pid_t StartServer(const std::string& portFile, int& port) {
    std::filesystem::remove(portFile);
    const pid_t pid = fork();
    if (pid == 0) {
        execl(TESSIRO_ROOMS_BINARY, TESSIRO_ROOMS_BINARY, "--port-file", portFile.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; i < 200 && pid > 0; ++i) {
        std::ifstream in(portFile);
        // The file may exist before the port is in it, so reading is retried for up to 200 * 20 ms
        // = 4 s.
        if (in >> port && port > 0) return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

}  // namespace

int main() {
    // Every player is one socket here and one in the server.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    const std::string portFile =
        (std::filesystem::temp_directory_path() / ("tessiro-rooms-load-" + std::to_string(getpid()))).string();
    int port = 0;
    const pid_t server = StartServer(portFile, port);
    if (server <= 0) {
        std::fprintf(stderr, "rooms load: the room server did not start (%s)\n", TESSIRO_ROOMS_BINARY);
        return 1;
    }
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
    // Half the descriptor limit less 64, at two sockets a room: a limit of 1024 gives (512 - 64) /
    // 2 = 224 rooms, so the steps of 1 and 100 may run and 250 may not.
    const int usableRooms = static_cast<int>(std::min<rlim_t>(files.rlim_cur, 1 << 20) / 2 - 64) / 2;
    std::printf("room service load test: two players per room, a score every 1.5 s each, %lld s per step\n",
                static_cast<long long>(MEASURE_FOR.count()));
    std::printf("%8s %8s %8s %10s %10s %10s  %s\n", "rooms", "sent", "lost", "p50 ms", "p99 ms", "max ms", "");
    const auto started = Clock::now();
    int held = 0;
    double heldP99 = 0, floorP99 = 0;
    int run = 0;
    for (int rooms : {1, 100, 250, 500, 1000, 2000, 4000}) {
        if (rooms > usableRooms || Clock::now() - started > TIME_BUDGET) break;
        const StepResult r = RunStep(endpoint, rooms, ++run);
        const auto& t = r.totals;
        const double p99 = Percentile(t.relayMs, 0.99);
        std::printf("%8d %8ld %8ld %10.2f %10.2f %10.2f  %s\n", rooms, t.sent, t.sent - t.received,
                    Percentile(t.relayMs, 0.5), p99, Percentile(t.relayMs, 1.0),
                    r.held ? "held" : (t.failed ? "joins failed" : "lost or slow"));
        std::fflush(stdout);
        if (rooms == 1) floorP99 = p99;
        if (!r.held) break;
        held = rooms;
        heldP99 = p99;
    }
    kill(server, SIGTERM);
    // Reaps the server, so it has ended before its port file is removed.
    waitpid(server, nullptr, 0);
    std::filesystem::remove(portFile);
    std::printf("one server process held %d concurrent rooms with no score lost; p99 relay %.2f ms (floor, one room: %.2f ms)\n",
                held, heldP99, floorP99);
    return held > 0 ? 0 : 1;
}
