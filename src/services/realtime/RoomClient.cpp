/*
 * Keeps a client's view of a multiplayer room in step with a server over a WebSocket. A link
 * object owns the socket and an I/O thread, which writes queued text frames in order and puts
 * received ones in a mutex-guarded inbox. Public calls check the current phase, post a JSON frame
 * to the link and mostly wait for the server's answer before the view changes. Service() empties
 * the inbox, applies each frame to the state and then calls the registered targets, so the state
 * is touched only by the thread that calls the public methods. Connecting must come first, and
 * joining needs the server's welcome.
 */
#include "services/realtime/RoomClient.h"

// Boost 1.74's asio uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace services::realtime {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Json = wire::Json;

const char* ToString(DisconnectCause cause) {
    switch (cause) {
    case DisconnectCause::None: return "None";
    case DisconnectCause::DisconnectByClientLogic: return "DisconnectByClientLogic";
    case DisconnectCause::ExceptionOnConnect: return "ExceptionOnConnect";
    case DisconnectCause::DisconnectByServerLogic: return "DisconnectByServerLogic";
    case DisconnectCause::ClientTimeout: return "ClientTimeout";
    }
    // Reached only by a value outside the enumerators handled above.
    return "None";
}

namespace {

struct Endpoint {
    std::string host;
    std::string port;
    std::string path = "/";
};

// Splits a URL by cutting the scheme, then the path from the first slash, then the port from the
// last colon. For example, host:9000/play after the scheme gives host "host", port "9000" and path
// "/play"; without a slash the path stays "/". The port is mandatory, as no default is filled in.
std::optional<Endpoint> ParseUrl(const std::string& url) {
    const std::string scheme = "ws://";
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    if (url.rfind(scheme, 0) != 0) return std::nullopt;
    std::string rest = url.substr(scheme.size());
    Endpoint e;
    if (auto slash = rest.find('/'); slash != std::string::npos) {
        e.path = rest.substr(slash);
        rest = rest.substr(0, slash);
    }
    auto colon = rest.rfind(':');
    // Refuses a missing colon, an empty host (":9000") and an empty port ("host:").
    if (colon == std::string::npos || colon == 0 || colon + 1 == rest.size()) return std::nullopt;
    e.host = rest.substr(0, colon);
    e.port = rest.substr(colon + 1);
    // The order matters: the digit and length checks run before std::stoi, which would throw on
    // text that is not a number or is too large for an int. "99999" passes both and is then
    // refused for exceeding 65535.
    if (!std::all_of(e.port.begin(), e.port.end(), [](unsigned char c) { return c >= '0' && c <= '9'; }) ||
        e.port.size() > 5 || std::stoi(e.port) > 65535)
        return std::nullopt;
    return e;
}

Json EncodeOptions(const RoomOptions& o) {
    return Json{{"maxPlayers", o.MaxPlayers},
                {"visible", o.IsVisible},
                {"open", o.IsOpen},
                {"props", wire::EncodeTable(o.CustomRoomProperties)}};
}

}  // namespace

// One connection: the socket and the I/O thread that serves it. Handlers
// use the raw pointer; the owner stops the thread before the link goes.
struct RoomClient::Link {
    // One inbox entry: either a received frame in text, or, with closed set, the end of the
    // connection and its cause.
    struct Incoming {
        bool closed = false;
        std::string text;
        DisconnectCause cause = DisconnectCause::None;
    };

    Link(Endpoint endpoint, RoomClientSettings settings)
        : endpoint(std::move(endpoint)), settings(std::move(settings)), resolver(io), ws(io) {}

    // Stopping makes io.run() return without waiting for pending operations, and the join then
    // guarantees that no handler is running while the members are destroyed. The thread is not
    // joinable when Start() was never called, as for a malformed URL.
    ~Link() {
        io.stop();
        if (thread.joinable()) thread.join();
    }

    Endpoint endpoint;
    RoomClientSettings settings;
    // Declared before the resolver and the stream because both are built on it and must be
    // destroyed before it.
    asio::io_context io;
    tcp::resolver resolver;
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    std::thread thread;

    // I/O thread only.
    std::deque<std::string> outbox;
    // True from a completed handshake until Finish(); until then outgoing text only collects in
    // the outbox.
    bool open = false;
    // True while an async_write is in flight. The stream allows one at a time, so this flag
    // decides whether a new message starts a write or just queues.
    bool writing = false;
    // Set once by Finish(), after which Send() and Close() do nothing.
    bool finished = false;

    // Guards inbox, which the I/O thread fills and Service() empties.
    std::mutex inboxMutex;
    std::deque<Incoming> inbox;

    // The first task is posted before the thread starts, because io.run() returns as soon as it
    // has no work. From then on the pending operations keep it running.
    void Start() {
        asio::post(io, [this] { Resolve(); });
        thread = std::thread([this] { io.run(); });
    }

    void Push(Incoming in) {
        std::lock_guard lock(inboxMutex);
        inbox.push_back(std::move(in));
    }

    // Swaps the whole queue out under the lock, so the caller can process entries and run
    // callbacks without holding up the I/O thread.
    std::deque<Incoming> Take() {
        std::lock_guard lock(inboxMutex);
        return std::exchange(inbox, {});
    }

    // Ends the connection and reports it once; the first cause wins. Closing the socket makes the
    // operations pending on it fail, and their handlers come back here and stop at the finished
    // check.
    void Finish(DisconnectCause cause) {
        if (finished) return;
        finished = true;
        open = false;
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
        Push({true, {}, cause});
    }

    void Resolve() {
        resolver.async_resolve(endpoint.host, endpoint.port,
                               [this](beast::error_code ec, tcp::resolver::results_type results) {
                                   if (ec) return Finish(DisconnectCause::ExceptionOnConnect);
                                   Connect(results);
                               });
    }

    void Connect(const tcp::resolver::results_type& results) {
        auto& stream = beast::get_lowest_layer(ws);
        // One deadline covers the whole connect attempt, across all the resolved addresses. When
        // it passes, the handler gets beast::error::timeout, which is reported apart from other
        // connect failures.
        stream.expires_after(settings.ConnectTimeout);
        stream.async_connect(results, [this](beast::error_code ec, const tcp::endpoint&) {
            if (ec == beast::error::timeout) return Finish(DisconnectCause::ClientTimeout);
            if (ec) return Finish(DisconnectCause::ExceptionOnConnect);
            Handshake();
        });
    }

    void Handshake() {
        // Clears the connect deadline, which would otherwise stay armed on the TCP stream and cut
        // off later operations. From here the WebSocket layer's own timeouts take over.
        beast::get_lowest_layer(ws).expires_never();
        // Small frames go out at once instead of waiting on the server's acknowledgement.
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().set_option(tcp::no_delay(true), ignored);
        // Lost servers are noticed through these settings: an idle timeout completes the
        // outstanding read with beast::error::timeout, so Read() must always have one pending
        // while the connection is open.
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = settings.ConnectTimeout;
        timeouts.idle_timeout = settings.IdleTimeout;
        timeouts.keep_alive_pings = true;
        ws.set_option(timeouts);
        // A larger message makes the read fail, and Read() then ends the connection.
        ws.read_message_max(MAX_FRAME_BYTES);
        ws.async_handshake(endpoint.host + ":" + endpoint.port, endpoint.path, [this](beast::error_code ec) {
            if (ec == beast::error::timeout) return Finish(DisconnectCause::ClientTimeout);
            if (ec) return Finish(DisconnectCause::ExceptionOnConnect);
            // Has to be set before the outbox is flushed, since the write handler continues with
            // the next message only while open is true. The outbox already holds the hello frame,
            // queued before the link started.
            open = true;
            Read();
            if (!outbox.empty() && !writing) Write();
        });
    }

    // Receives one message at a time and starts the next read from its own handler, so a single
    // read is in flight. Any error ends the loop through Finish().
    void Read() {
        ws.async_read(buffer, [this](beast::error_code ec, std::size_t) {
            if (ec == beast::error::timeout) return Finish(DisconnectCause::ClientTimeout);
            if (ec) return Finish(DisconnectCause::DisconnectByServerLogic);
            Push({false, beast::buffers_to_string(buffer.data()), DisconnectCause::None});
            // Without this the next message would be appended to the current one in the same
            // buffer.
            buffer.consume(buffer.size());
            Read();
        });
    }

    // Callable from another thread: the work is posted, so outbox and the flags are touched on the
    // I/O thread only. Texts sent from one thread keep their order, wait in the outbox until the
    // handshake is done, and are dropped once the link has finished.
    void Send(std::string text) {
        asio::post(io, [this, text = std::move(text)]() mutable {
            if (finished) return;
            outbox.push_back(std::move(text));
            if (open && !writing) Write();
        });
    }

    // Sends the front of the outbox and chains to the next message from the handler. The caller
    // must have checked that the outbox is not empty and that no write is in flight.
    void Write() {
        writing = true;
        ws.text(true);
        // The buffer only refers to the string, so the message stays in the outbox until the write
        // completes. Appending to a deque does not move its existing elements, so Send() may queue
        // more meanwhile.
        ws.async_write(asio::buffer(outbox.front()), [this](beast::error_code ec, std::size_t) {
            outbox.pop_front();
            writing = false;
            if (ec) return Finish(DisconnectCause::DisconnectByServerLogic);
            if (!outbox.empty() && open) Write();
        });
    }

    // Before the handshake there is no WebSocket session to close, so the socket is simply shut.
    // Once open, a normal close handshake runs first, and its handler finishes the link whether or
    // not it succeeded.
    void Close() {
        asio::post(io, [this] {
            if (finished) return;
            if (!open) return Finish(DisconnectCause::DisconnectByClientLogic);
            // The read in flight ends when the close completes.
            ws.async_close(websocket::close_code::normal, [this](beast::error_code) {
                Finish(DisconnectCause::DisconnectByClientLogic);
            });
        });
    }
};

// The local view that queries answer from. The I/O thread never touches it, so it needs no lock.
struct RoomClient::State {
    // Connecting becomes Connected on the server's welcome, Joining becomes InRoom or falls back
    // to Connected, and Leaving returns to Connected. A closed link leads to Disconnected from any
    // of them.
    enum class Phase { Disconnected, Connecting, Connected, Joining, InRoom, Leaving };

    Phase phase = Phase::Disconnected;
    // Set by Disconnect() and cleared by the next connect, so that Service() can report the
    // client's own request as the cause.
    bool disconnectAsked = false;
    // The name and properties here outlive a room; the actor number and master flag belong to the
    // current room only.
    RoomPlayer local;
    RoomInfo room;
    // Includes the local player, whose name and properties are therefore held twice and must be
    // changed together with local.
    std::map<int, RoomPlayer> players;  // by actor number
    int master = 0;
    // Not owned. A target must be removed before it is destroyed, as Notify() calls through these
    // pointers.
    std::vector<IRoomCallbacks*> targets;

    template <class F>
    void Notify(F f) {
        // Callbacks may add or remove targets, which would invalidate iterators into the live
        // list. Looping over a copy and checking each entry against the live list skips a target
        // removed during the round; one added during it is first called at the next notification.
        const auto snapshot = targets;
        for (IRoomCallbacks* t : snapshot)
            if (std::find(targets.begin(), targets.end(), t) != targets.end()) f(*t);
    }

    RoomPlayer Player(int actor) const {
        auto it = players.find(actor);
        return it == players.end() ? RoomPlayer{} : it->second;
    }

    // Recomputes the flag for every player, so the previous master loses it in the same step.
    // local.ActorNumber must already be set, as the local flag is derived from it.
    void SetMaster(int actor) {
        master = actor;
        for (auto& [a, p] : players) p.IsMasterClient = a == actor;
        local.IsMasterClient = local.ActorNumber == actor;
    }

    // Keeps the local nickname and custom properties, which are sent again with the next join.
    void ClearRoom() {
        room = {};
        players.clear();
        master = 0;
        local.ActorNumber = 0;
        local.IsMasterClient = false;
    }
};

RoomClient::RoomClient(RoomClientSettings settings)
    : m_settings(std::move(settings)), m_state(std::make_unique<State>()) {
    m_state->local.IsLocal = true;
}

// Joins the I/O thread first; by declaration order alone m_state would be destroyed before the
// link.
RoomClient::~RoomClient() { m_link.reset(); }

// True means only that an attempt has begun. The outcome arrives through Service(), as
// OnConnectedToMaster or OnDisconnected. Returns false when a connection already exists or is
// being made, or when no server is set.
bool RoomClient::ConnectUsingSettings() {
    if (m_state->phase != State::Phase::Disconnected || m_settings.ServerUrl.empty()) return false;
    m_link.reset();
    m_state->disconnectAsked = false;
    m_state->phase = State::Phase::Connecting;
    auto endpoint = ParseUrl(m_settings.ServerUrl);
    if (!endpoint) {
        // Reported like any unreachable server, from the next Service().
        m_link = std::make_shared<Link>(Endpoint{}, m_settings);
        // This link is never started, so it has no thread; the entry is pushed directly for
        // Service() to find.
        m_link->Push({true, {}, DisconnectCause::ExceptionOnConnect});
        return true;
    }
    m_link = std::make_shared<Link>(*endpoint, m_settings);
    // Sent before Start() so that hello is first in the outbox and goes out ahead of anything
    // queued later.
    m_link->Send(Json{{"op", "hello"}, {"app", m_settings.AppVersion}}.dump());
    m_link->Start();
    return true;
}

// Only asks for the close. The phase stays as it is, and frames already received are still
// applied, until Service() reaches the closed entry.
void RoomClient::Disconnect() {
    if (m_state->phase == State::Phase::Disconnected || !m_link) return;
    m_state->disconnectAsked = true;
    m_link->Close();
}

// Also true while joining or leaving a room, since the server has already welcomed the client.
bool RoomClient::IsConnected() const {
    return m_state->phase != State::Phase::Disconnected && m_state->phase != State::Phase::Connecting;
}

bool RoomClient::InRoom() const { return m_state->phase == State::Phase::InRoom; }

bool RoomClient::IsMasterClient() const { return InRoom() && m_state->local.IsMasterClient; }

// Refers to the live state, so its values change with later setters and Service() calls; copy it
// to keep a snapshot.
const RoomPlayer& RoomClient::LocalPlayer() const { return m_state->local; }

// Returns copies in ascending actor number, the order of the map; empty outside a room, including
// while joining or leaving.
std::vector<RoomPlayer> RoomClient::PlayerList() const {
    std::vector<RoomPlayer> out;
    if (!InRoom()) return out;
    for (const auto& [actor, p] : m_state->players) out.push_back(p);
    return out;
}

std::vector<RoomPlayer> RoomClient::PlayerListOthers() const {
    std::vector<RoomPlayer> out;
    if (!InRoom()) return out;
    for (const auto& [actor, p] : m_state->players)
        if (!p.IsLocal) out.push_back(p);
    return out;
}

std::optional<RoomInfo> RoomClient::CurrentRoom() const {
    if (!InRoom()) return std::nullopt;
    RoomInfo info = m_state->room;
    // The count is taken from the player map at each call, so it follows arrivals and departures
    // without being maintained separately.
    info.PlayerCount = static_cast<int>(m_state->players.size());
    return info;
}

// Takes effect locally at once, in both copies of the local player when in a room. Before the
// welcome nothing is sent here; Service() sends the stored name when the welcome arrives.
void RoomClient::SetNickName(const std::string& name) {
    m_state->local.NickName = name;
    if (m_state->phase == State::Phase::InRoom) m_state->players[m_state->local.ActorNumber].NickName = name;
    if (IsConnected()) m_link->Send(Json{{"op", "nick"}, {"name", name}}.dump());
}

// In a room nothing changes locally until the server's "props" frame comes back, so true means
// sent, not accepted. Otherwise only the local player's own number is taken and the table is
// merged directly. After ClearRoom() that number is 0, so a call with 3 is refused and one with 0
// is merged.
bool RoomClient::SetCustomProperties(int actorNumber, const PropertyTable& props) {
    auto& s = *m_state;
    if (s.phase == State::Phase::InRoom) {
        // The server decides whose properties these may be, and echoes the change.
        m_link->Send(Json{{"op", "setProps"}, {"actor", actorNumber}, {"props", wire::EncodeTable(props)}}.dump());
        return true;
    }
    if (actorNumber != s.local.ActorNumber) return false;
    wire::Merge(s.local.CustomProperties, props);
    return true;
}

// The local table changes only when the server answers with "roomProps"; true means the request
// was sent.
bool RoomClient::SetRoomCustomProperties(const PropertyTable& props) {
    if (!InRoom()) return false;
    m_link->Send(Json{{"op", "setRoomProps"}, {"props", wire::EncodeTable(props)}}.dump());
    return true;
}

// Sends just the flag being changed. CurrentRoom() keeps the old value until a "flags" frame
// arrives.
bool RoomClient::SetRoomIsOpen(bool open) {
    if (!InRoom()) return false;
    m_link->Send(Json{{"op", "setRoomFlags"}, {"open", open}}.dump());
    return true;
}

bool RoomClient::SetRoomIsVisible(bool visible) {
    if (!InRoom()) return false;
    m_link->Send(Json{{"op", "setRoomFlags"}, {"visible", visible}}.dump());
    return true;
}

bool RoomClient::JoinRandomRoom() {
    if (m_state->phase != State::Phase::Connected) return false;
    // Blocks a second join request until "joined" or "joinRandomFailed" settles this one.
    m_state->phase = State::Phase::Joining;
    m_link->Send(Json{{"op", "joinRandom"},
                      {"name", m_state->local.NickName},
                      {"props", wire::EncodeTable(m_state->local.CustomProperties)}}
                     .dump());
    return true;
}

bool RoomClient::JoinOrCreateRoom(const std::string& roomName, const RoomOptions& options) {
    return RequestJoin("joinOrCreate", roomName, options);
}

bool RoomClient::CreateRoom(const std::string& roomName, const RoomOptions& options) {
    return RequestJoin("create", roomName, options);
}

// Shared by the two named joins, which differ only in op. It is answered by "joined" or
// "joinFailed", and until then the Joining phase refuses further requests.
bool RoomClient::RequestJoin(const char* op, const std::string& roomName, const RoomOptions& options) {
    if (m_state->phase != State::Phase::Connected) return false;
    m_state->phase = State::Phase::Joining;
    // The name and properties set outside the room travel with the join.
    m_link->Send(Json{{"op", op},
                      {"room", roomName},
                      {"options", EncodeOptions(options)},
                      {"name", m_state->local.NickName},
                      {"props", wire::EncodeTable(m_state->local.CustomProperties)}}
                     .dump());
    return true;
}

// InRoom() turns false at once, so queries come back empty and room traffic still arriving is
// ignored. The stored room is cleared when the server confirms with "left".
bool RoomClient::LeaveRoom() {
    if (m_state->phase != State::Phase::InRoom) return false;
    m_state->phase = State::Phase::Leaving;
    m_link->Send(Json{{"op", "leave"}}.dump());
    return true;
}

bool RoomClient::RaiseEvent(int eventCode, const EventPayload& payload, const RaiseEventOptions& raiseOptions,
                            const SendOptions&) {
    if (!InRoom()) return false;
    // Anything other than All or MasterClient is sent as "others".
    const char* receivers = raiseOptions.Receivers == ReceiverGroup::All            ? "all"
                            : raiseOptions.Receivers == ReceiverGroup::MasterClient ? "master"
                                                                                    : "others";
    // Every message is reliable here: the connection is one ordered stream.
    m_link->Send(Json{{"op", "raise"}, {"code", eventCode}, {"payload", wire::EncodePayload(payload)},
                      {"receivers", receivers}}
                     .dump());
    return true;
}

bool RoomClient::SendRawForTesting(const std::string& text) {
    if (!m_link || m_state->phase == State::Phase::Disconnected) return false;
    m_link->Send(text);
    return true;
}

void RoomClient::AddCallbackTarget(IRoomCallbacks* target) {
    auto& t = m_state->targets;
    // Null and already registered targets are ignored, so a target is called once per notification
    // however often it is added.
    if (target && std::find(t.begin(), t.end(), target) == t.end()) t.push_back(target);
}

void RoomClient::RemoveCallbackTarget(IRoomCallbacks* target) {
    auto& t = m_state->targets;
    t.erase(std::remove(t.begin(), t.end(), target), t.end());
}

namespace {

// Reads field by field: a missing or mistyped one keeps its default rather than failing the whole
// player. Callers must check IsValid() before storing the result.
RoomPlayer DecodePlayer(const Json& j) {
    RoomPlayer p;
    if (!j.is_object()) return p;
    if (auto a = j.find("actor"); a != j.end() && a->is_number_integer()) p.ActorNumber = a->get<int>();
    if (auto n = j.find("name"); n != j.end() && n->is_string()) p.NickName = n->get<std::string>();
    if (auto props = j.find("props"); props != j.end())
        if (auto table = wire::DecodeTable(*props)) p.CustomProperties = std::move(*table);
    return p;
}

// Yields 0 for a missing or non-integer field, so callers cannot tell that apart from a sent 0.
int IntField(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
}

bool BoolField(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

std::string StringField(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Applies the frames received so far; those arriving during the loop wait for the next call. A
// frame that does not fit the current phase is skipped. The state is updated before the targets
// are called, so a callback that queries the client sees the new situation.
void RoomClient::Service() {
    if (!m_link) return;
    auto& s = *m_state;
    using Phase = State::Phase;
    for (auto& in : m_link->Take()) {
        if (s.phase == Phase::Disconnected) break;
        if (in.closed) {
            // A close the client asked for can still end with a read error first, which the link
            // records as the server's doing. The flag corrects that for the targets.
            const DisconnectCause cause = s.disconnectAsked ? DisconnectCause::DisconnectByClientLogic : in.cause;
            s.phase = Phase::Disconnected;
            s.ClearRoom();
            s.Notify([cause](IRoomCallbacks& t) { t.OnDisconnected(cause); });
            // The rest of the batch belongs to the closed link and must not reach a connection
            // that a callback may just have started.
            break;
        }
        auto frame = wire::ParseFrame(in.text);
        if (!frame) continue;  // a server bug is not a reason to fall over
        const Json& j = *frame;
        // ParseFrame() has already ensured that "op" exists and is a string, so this lookup needs
        // no check.
        const std::string op = j["op"].get<std::string>();
        if (op == "welcome") {
            if (s.phase != Phase::Connecting) continue;
            s.phase = Phase::Connected;
            // Covers a name set before the welcome, when SetNickName() could only store it.
            if (!s.local.NickName.empty()) m_link->Send(Json{{"op", "nick"}, {"name", s.local.NickName}}.dump());
            s.Notify([](IRoomCallbacks& t) { t.OnConnectedToMaster(); });
        } else if (op == "joined") {
            if (s.phase != Phase::Joining) continue;
            s.ClearRoom();
            s.room.Name = StringField(j, "room");
            s.room.MaxPlayers = IntField(j, "maxPlayers");
            s.room.IsOpen = BoolField(j, "open");
            s.room.IsVisible = BoolField(j, "visible");
            if (auto props = j.find("roomProps"); props != j.end())
                if (auto table = wire::DecodeTable(*props)) s.room.CustomProperties = std::move(*table);
            const int me = IntField(j, "actor");
            if (auto list = j.find("players"); list != j.end() && list->is_array())
                for (const auto& pj : *list) {
                    RoomPlayer p = DecodePlayer(pj);
                    if (!p.IsValid()) continue;
                    p.IsLocal = p.ActorNumber == me;
                    s.players[p.ActorNumber] = p;
                }
            // Must come before SetMaster(), which compares this number with the master's.
            s.local.ActorNumber = me;
            // Indexing creates the local entry if the server's list left it out. The name and
            // properties then come from the local copy, overriding what the list said.
            s.players[me].ActorNumber = me;
            s.players[me].IsLocal = true;
            s.players[me].NickName = s.local.NickName;
            s.players[me].CustomProperties = s.local.CustomProperties;
            s.SetMaster(IntField(j, "master"));
            s.phase = Phase::InRoom;
            // A client that created the room gets both callbacks, this one first.
            if (BoolField(j, "created")) s.Notify([](IRoomCallbacks& t) { t.OnCreatedRoom(); });
            s.Notify([](IRoomCallbacks& t) { t.OnJoinedRoom(); });
        } else if (op == "joinRandomFailed") {
            if (s.phase != Phase::Joining) continue;
            s.phase = Phase::Connected;
            const std::string reason = StringField(j, "reason");
            s.Notify([&reason](IRoomCallbacks& t) { t.OnJoinRandomFailed(reason); });
        } else if (op == "joinFailed") {
            if (s.phase != Phase::Joining) continue;
            s.phase = Phase::Connected;
            const std::string reason = StringField(j, "reason");
            // The server names the refused request, which selects the callback; any value other
            // than "create" counts as a failed join.
            if (StringField(j, "request") == "create")
                s.Notify([&reason](IRoomCallbacks& t) { t.OnCreateRoomFailed(reason); });
            else
                s.Notify([&reason](IRoomCallbacks& t) { t.OnJoinRoomFailed(reason); });
        } else if (op == "left") {
            if (s.phase != Phase::Leaving) continue;
            s.phase = Phase::Connected;
            s.ClearRoom();
            s.Notify([](IRoomCallbacks& t) { t.OnLeftRoom(); });
        } else if (s.phase != Phase::InRoom) {
            // Room traffic that was on its way before a leave.
            if (op == "error") {
                const std::string request = StringField(j, "request"), reason = StringField(j, "reason");
                s.Notify([&](IRoomCallbacks& t) { t.OnRequestRefused(request, reason); });
            }
        } else if (op == "entered") {
            RoomPlayer p = DecodePlayer(j.value("player", Json()));
            // A player already present is not replaced or announced a second time.
            if (!p.IsValid() || s.players.count(p.ActorNumber)) continue;
            s.players[p.ActorNumber] = p;
            s.Notify([&p](IRoomCallbacks& t) { t.OnPlayerEnteredRoom(p); });
        } else if (op == "playerLeft") {
            const int actor = IntField(j, "actor");
            auto it = s.players.find(actor);
            // The local player's departure is handled by "left", so its entry is never removed
            // here.
            if (it == s.players.end() || it->second.IsLocal) continue;
            // Copied before the erase, which destroys the entry the callbacks need to see.
            RoomPlayer gone = it->second;
            s.players.erase(it);
            s.Notify([&gone](IRoomCallbacks& t) { t.OnPlayerLeftRoom(gone); });
        } else if (op == "master") {
            const int actor = IntField(j, "actor");
            // An unknown actor is ignored, as making it master would leave no player in the map
            // with the flag.
            if (!s.players.count(actor)) continue;
            s.SetMaster(actor);
            const RoomPlayer master = s.Player(actor);
            s.Notify([&master](IRoomCallbacks& t) { t.OnMasterClientSwitched(master); });
        } else if (op == "props") {
            const int actor = IntField(j, "actor");
            auto it = s.players.find(actor);
            // A frame without "props" yields null, which DecodeTable() rejects, so it is skipped.
            auto changes = wire::DecodeTable(j.value("props", Json()));
            if (it == s.players.end() || !changes) continue;
            wire::Merge(it->second.CustomProperties, *changes);
            // Keeps the second copy in step, so LocalPlayer() and PlayerList() agree and the next
            // join sends the current properties.
            if (it->second.IsLocal) s.local.CustomProperties = it->second.CustomProperties;
            const RoomPlayer target = it->second;
            s.Notify([&](IRoomCallbacks& t) { t.OnPlayerPropertiesUpdate(target, *changes); });
        } else if (op == "roomProps") {
            auto changes = wire::DecodeTable(j.value("props", Json()));
            if (!changes) continue;
            wire::Merge(s.room.CustomProperties, *changes);
            s.Notify([&](IRoomCallbacks& t) { t.OnRoomPropertiesUpdate(*changes); });
        } else if (op == "flags") {
            // Both flags are read from each frame, and a missing one counts as false, so the
            // server has to send the pair even when one changed.
            s.room.IsOpen = BoolField(j, "open");
            s.room.IsVisible = BoolField(j, "visible");
        } else if (op == "event") {
            // A missing payload decodes to an empty one and the event is still delivered; only a
            // malformed payload drops it.
            auto payload = wire::DecodePayload(j.value("payload", Json()));
            if (!payload) continue;
            const int code = IntField(j, "code"), sender = IntField(j, "sender");
            s.Notify([&](IRoomCallbacks& t) { t.OnEvent(code, *payload, sender); });
        } else if (op == "error") {
            const std::string request = StringField(j, "request"), reason = StringField(j, "reason");
            s.Notify([&](IRoomCallbacks& t) { t.OnRequestRefused(request, reason); });
        }
    }
    // The phase is tested again because a callback may have reconnected from OnDisconnected. The
    // phase is then Connecting and m_link is the new link, which must stay.
    if (s.phase == Phase::Disconnected) m_link.reset();
}

}  // namespace services::realtime
