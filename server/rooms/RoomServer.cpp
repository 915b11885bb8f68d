/*
 * Runs a WebSocket room service in which clients greet, enter a room and exchange properties and
 * events as JSON frames. Accept makes a Session for each connection; its read loop passes frames
 * through Admit to Handle, which changes the Room and queues answers in the members' outboxes.
 * While the server runs, sessions, rooms and held relays belong to one I/O thread and have no
 * lock, so other threads must post their work to it; only the statistics have a mutex. A lost
 * connection goes through Close, Gone and Leave, which keep the room and the counts in step.
 */
#include "server/rooms/RoomServer.h"

// Boost 1.74's asio uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <chrono>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "services/realtime/RoomWire.h"

namespace testsrv {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using services::realtime::PropertyTable;
using Json = services::realtime::wire::Json;
namespace wire = services::realtime::wire;

// Declared early because Member points to it, while its body needs Room and Impl to be complete.
struct Session;

// Room and Session own each other through shared pointers. Leave breaks that cycle by erasing the
// member and resetting the session's room.
struct Member {
    std::shared_ptr<Session> session;
    int actor = 0;
};

struct Room {
    std::string ns;
    std::string name;
    int maxPlayers = 2;
    bool open = true;
    bool visible = true;
    PropertyTable props;
    std::vector<Member> members;  // in actor order
    // Only grows, so a number is not reused while the room lives: if actor 2 leaves, the next to
    // enter is 3. This is what keeps members sorted by plain push_back.
    int nextActor = 1;
    // An actor number, not an index; 0 until the first member enters.
    int master = 0;
};

}  // namespace

// Shared ownership lets the pending accept handler keep this object alive.
struct RoomServer::Impl : std::enable_shared_from_this<RoomServer::Impl> {
    explicit Impl(RoomServerSettings s) : settings(s), acceptor(io) {}

    RoomServerSettings settings;
    asio::io_context io;
    tcp::acceptor acceptor;
    std::thread thread;
    int port = 0;

    // Owned by the I/O thread.
    std::set<std::shared_ptr<Session>> sessions;
    // Keyed by namespace and room name, so the same name in two namespaces means two rooms.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Room>> rooms;
    bool holding = false;
    // Weak pointers, so that a held frame does not keep a disconnected session alive; such frames
    // are dropped on release.
    std::deque<std::pair<std::weak_ptr<Session>, std::shared_ptr<const std::string>>> held;

    mutable std::mutex statsMutex;
    RoomServerStats stats;

    // Runs f on the I/O thread and waits for its result. The task lives on the caller's stack,
    // which is sound only because of that wait. Calling this from the I/O thread, or with no
    // thread running, would block forever, so the callers check thread.joinable() first.
    template <class F>
    auto OnIoThread(F f) const -> decltype(f()) {
        std::packaged_task<decltype(f())()> task(std::move(f));
        auto result = task.get_future();
        asio::post(const_cast<asio::io_context&>(io), [&task] { task(); });
        return result.get();
    }

    // The member pointer picks the counter, as in Count(&RoomServerStats::RefusedRate).
    void Count(int RoomServerStats::*field) {
        std::lock_guard lock(statsMutex);
        ++(stats.*field);
    }
    // Taken afresh from the containers, so it has to be called after each change to sessions or
    // rooms.
    void UpdateCounts() {
        std::lock_guard lock(statsMutex);
        stats.Clients = static_cast<int>(sessions.size());
        stats.Rooms = static_cast<int>(rooms.size());
    }

    void Accept();
    void Relay(const std::shared_ptr<Session>& to, std::shared_ptr<const std::string> text);
    void Gone(const std::shared_ptr<Session>& session);
    void Leave(const std::shared_ptr<Session>& session, bool tellSelf);
};

namespace {

// Serialises once; a broadcast then shares the same text among all its receivers.
std::shared_ptr<const std::string> Frame(const Json& j) { return std::make_shared<const std::string>(j.dump()); }

Json PlayerJson(const Member& m);

struct Session : std::enable_shared_from_this<Session> {
    Session(tcp::socket socket, RoomServer::Impl& server) : ws(std::move(socket)), server(server) {
        // The bucket starts full, so a new client may send Burst messages at once.
        tokens = server.settings.Burst;
        lastRefill = std::chrono::steady_clock::now();
    }

    websocket::stream<beast::tcp_stream> ws;
    RoomServer::Impl& server;
    beast::flat_buffer buffer;
    // The front element is the frame being written. The socket reads from its memory, so it may be
    // removed only when that write has completed.
    std::deque<std::shared_ptr<const std::string>> outbox;
    bool writing = false;
    bool closed = false;

    bool greeted = false;
    // Set once by Hello and used as the first half of each room key.
    std::string ns;
    std::string name;
    PropertyTable props;
    std::shared_ptr<Room> room;
    // Valid only while room is set; Leave puts it back to 0.
    int actor = 0;

    double tokens = 0;
    std::chrono::steady_clock::time_point lastRefill;
    std::chrono::steady_clock::time_point lastRateNotice{};

    void Run() {
        // Small frames go out at once instead of waiting on the peer's acknowledgement.
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().set_option(tcp::no_delay(true), ignored);
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = std::chrono::seconds(10);
        timeouts.idle_timeout = std::chrono::seconds(server.settings.IdleTimeoutSeconds);
        // Pings go to a quiet peer, so a live client that has nothing to say is kept, and one that
        // no longer answers runs into the idle timeout.
        timeouts.keep_alive_pings = true;
        ws.set_option(timeouts);
        // A longer message makes the read fail with message_too_big, which Read counts before
        // closing.
        ws.read_message_max(services::realtime::MAX_FRAME_BYTES);
        // The captured self keeps the session alive until the handler has run. shared_from_this
        // needs an existing shared_ptr, which is why this is in Run and not in the constructor.
        ws.async_accept([self = shared_from_this()](beast::error_code ec) {
            if (ec) return self->Close();
            self->Read();
        });
    }

    void Read() {
        ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                if (ec == websocket::error::message_too_big) self->server.Count(&RoomServerStats::ClosedOversized);
                return self->Close();
            }
            // A binary message is still read in full; Handle then refuses it as a bad frame.
            const bool text = self->ws.got_text();
            // Copied out first, because consume gives the buffer's memory back for the next
            // message.
            std::string frame = beast::buffers_to_string(self->buffer.data());
            self->buffer.consume(self->buffer.size());
            if (self->closed) return;
            if (self->Admit()) self->Handle(text, frame);
            // The next read starts only after this frame is handled, so one client's messages take
            // effect in the order they were sent.
            if (!self->closed) self->Read();
        });
    }

    // Beast allows one write at a time on a stream. A frame that arrives during a write only joins
    // the queue, and the completion handler picks it up.
    void Send(std::shared_ptr<const std::string> text) {
        if (closed) return;
        outbox.push_back(std::move(text));
        if (!writing) Write();
    }
    void Send(const Json& j) { Send(Frame(j)); }

    void Write() {
        writing = true;
        ws.text(true);
        ws.async_write(asio::buffer(*outbox.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            self->outbox.pop_front();
            if (ec) {
                self->writing = false;
                return self->Close();
            }
            // Either ends the chain or starts the next write; writing stays true in between, so
            // Send cannot start a second one.
            if (self->outbox.empty()) self->writing = false;
            else self->Write();
        });
    }

    void Close() {
        // Closing the socket makes pending reads and writes fail, and their handlers call Close
        // again; this check makes that harmless.
        if (closed) return;
        // Set before Gone runs, so that nothing more is queued for this session while the room is
        // told.
        closed = true;
        beast::error_code ignored;
        // Closes the TCP socket directly, without a WebSocket closing handshake.
        beast::get_lowest_layer(ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(ws).socket().close(ignored);
        server.Gone(shared_from_this());
    }

    void Refuse(const std::string& op, const std::string& reason) {
        Send(Json{{"op", "error"}, {"request", op}, {"reason", reason}});
    }

    // The rate limit: a token bucket. Refused messages are dropped; the
    // client hears about it at most once a second, so a flood cannot turn
    // the server into an amplifier.
    bool Admit() {
        const auto now = std::chrono::steady_clock::now();
        const double elapsed = std::chrono::duration<double>(now - lastRefill).count();
        lastRefill = now;
        // Refills by elapsed time up to Burst and keeps fractions. With 5 messages a second and an
        // empty bucket, 0.3 s later there are 1.5 tokens: one message passes and 0.5 stays.
        tokens = std::min(server.settings.Burst, tokens + elapsed * server.settings.MessagesPerSecond);
        if (tokens >= 1) {
            tokens -= 1;
            return true;
        }
        server.Count(&RoomServerStats::RefusedRate);
        if (now - lastRateNotice >= std::chrono::seconds(1)) {
            lastRateNotice = now;
            // The request name is empty because the frame is refused before it is parsed.
            Refuse("", "rate");
        }
        return false;
    }

    // op is empty when the frame could not be read far enough to know it.
    void BadFrame(const std::string& op) {
        server.Count(&RoomServerStats::RefusedBadFrames);
        Refuse(op, "bad_frame");
    }

    Member* Self() {
        if (!room) return nullptr;
        for (auto& m : room->members)
            if (m.session.get() == this) return &m;
        return nullptr;
    }

    void Handle(bool text, const std::string& frame) {
        auto parsed = text ? wire::ParseFrame(frame) : std::nullopt;
        if (!parsed) return BadFrame("");
        const Json& j = *parsed;
        // Relies on ParseFrame returning only objects with a string "op", since indexing a const
        // value does not check for the key.
        const std::string op = j["op"].get<std::string>();
        // Before the greeting only hello is accepted. After it, hello matches no branch below and
        // is a bad frame, so ns cannot change during a connection.
        if (!greeted) {
            if (op != "hello") return Refuse(op, "not_greeted");
            return Hello(j);
        }
        if (op == "nick") return Nick(j);
        if (op == "joinRandom") return JoinRandom(j);
        // The two flags are mayJoin and mayCreate, and JoinNamed works the request name out from
        // them again for its replies.
        if (op == "joinOrCreate") return JoinNamed(j, true, true);
        if (op == "create") return JoinNamed(j, false, true);
        if (op == "join") return JoinNamed(j, true, false);
        if (op == "leave") {
            if (!room) return Refuse(op, "not_in_room");
            server.Leave(shared_from_this(), true);
            return;
        }
        if (op == "setProps") return SetPlayerProps(j);
        if (op == "setRoomProps") return SetRoomProps(j);
        if (op == "setRoomFlags") return SetRoomFlags(j);
        if (op == "raise") return Raise(j);
        BadFrame(op);
    }

    // The pointer leads into j and is valid only as long as j is; null means the key is absent,
    // while a JSON null gives a pointer.
    static const Json* Field(const Json& j, const char* key) {
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }

    void Hello(const Json& j) {
        const Json* app = Field(j, "app");
        if (!app || !app->is_string() ||
            !wire::IsValidName(app->get_ref<const std::string&>(), services::realtime::MAX_ROOM_NAME, true))
            return BadFrame("hello");
        // Rooms are looked up under this value, so clients meet only those that greeted with the
        // same app.
        ns = app->get<std::string>();
        greeted = true;
        Send(Json{{"op", "welcome"}});
    }

    void Nick(const Json& j) {
        const Json* n = Field(j, "name");
        if (!n || !n->is_string() ||
            !wire::IsValidName(n->get_ref<const std::string&>(), services::realtime::MAX_NICKNAME, true))
            return BadFrame("nick");
        // Neither the sender nor the room is told. The new name shows up the next time PlayerJson
        // is built for this member, such as when someone enters.
        name = n->get<std::string>();
    }

    // The player's own name and properties, carried with a join.
    bool TakeJoinIdentity(const Json& j) {
        if (const Json* n = Field(j, "name")) {
            if (!n->is_string() ||
                !wire::IsValidName(n->get_ref<const std::string&>(), services::realtime::MAX_NICKNAME, true))
                return false;
            name = n->get<std::string>();
        }
        if (const Json* p = Field(j, "props")) {
            auto table = wire::DecodeTable(*p);
            if (!table) return false;
            // Properties sent with a join replace the old ones instead of adding to them; a join
            // without "props" keeps what the session had.
            props.clear();
            wire::Merge(props, *table);
        }
        return true;
    }

    void JoinRandom(const Json& j) {
        if (room) return Refuse("joinRandom", "already_in_room");
        if (!TakeJoinIdentity(j)) return BadFrame("joinRandom");
        // Takes the first room that fits in map order, which is by name within the namespace.
        // Closed, hidden and full rooms are passed over.
        for (auto& [key, r] : server.rooms) {
            if (key.first != ns) continue;
            if (r->open && r->visible && static_cast<int>(r->members.size()) < r->maxPlayers)
                return Enter(r, false);
        }
        Send(Json{{"op", "joinRandomFailed"}, {"reason", "no_match"}});
    }

    // Serves join, create and joinOrCreate. The options are checked before the room is looked up,
    // so bad options are refused even when the room exists; good ones count only if a room is
    // created, and are otherwise thrown away with fresh.
    void JoinNamed(const Json& j, bool mayJoin, bool mayCreate) {
        const char* op = mayJoin ? (mayCreate ? "joinOrCreate" : "join") : "create";
        if (room) return Refuse(op, "already_in_room");
        const Json* n = Field(j, "room");
        if (!n || !n->is_string() ||
            !wire::IsValidName(n->get_ref<const std::string&>(), services::realtime::MAX_ROOM_NAME))
            return BadFrame(op);
        auto fresh = std::make_shared<Room>();
        if (const Json* o = Field(j, "options")) {
            if (!o->is_object()) return BadFrame(op);
            if (const Json* m = Field(*o, "maxPlayers")) {
                // The range is checked on 64 bits before the value is read as int; 4294967298
                // could otherwise narrow to 2 and pass.
                if (!m->is_number_integer() || m->get<std::int64_t>() < 1 ||
                    m->get<std::int64_t>() > services::realtime::MAX_ROOM_PLAYERS)
                    return BadFrame(op);
                fresh->maxPlayers = m->get<int>();
            }
            if (const Json* v = Field(*o, "visible")) {
                if (!v->is_boolean()) return BadFrame(op);
                fresh->visible = v->get<bool>();
            }
            if (const Json* v = Field(*o, "open")) {
                if (!v->is_boolean()) return BadFrame(op);
                fresh->open = v->get<bool>();
            }
            if (const Json* p = Field(*o, "props")) {
                auto table = wire::DecodeTable(*p);
                if (!table) return BadFrame(op);
                wire::Merge(fresh->props, *table);
            }
        }
        if (!TakeJoinIdentity(j)) return BadFrame(op);
        const auto key = std::make_pair(ns, n->get<std::string>());
        auto it = server.rooms.find(key);
        if (it != server.rooms.end()) {
            auto& r = it->second;
            // Visibility is not checked here: a hidden room is kept out of random joins but can be
            // entered by name.
            if (!mayJoin) return JoinFailed(op, "exists");
            if (!r->open) return JoinFailed(op, "closed");
            if (static_cast<int>(r->members.size()) >= r->maxPlayers) return JoinFailed(op, "full");
            return Enter(r, false);
        }
        if (!mayCreate) return JoinFailed(op, "not_found");
        fresh->ns = key.first;
        fresh->name = key.second;
        // Stored only after all checks have passed, so a refused request leaves no empty room
        // behind.
        server.rooms[key] = fresh;
        server.UpdateCounts();
        Enter(fresh, true);
    }

    // Counts joins refused because of the room's state. Malformed requests go to BadFrame, and a
    // sender already in a room gets Refuse.
    void JoinFailed(const char* op, const char* reason) {
        server.Count(&RoomServerStats::RefusedJoins);
        Send(Json{{"op", "joinFailed"}, {"request", op}, {"reason", reason}});
    }

    void Enter(const std::shared_ptr<Room>& r, bool created) {
        room = r;
        actor = r->nextActor++;
        // Must come before the new member is added and before the joined frame is built, which
        // reports the master.
        if (r->members.empty()) r->master = actor;
        Member me{shared_from_this(), actor};
        const Json entered = {{"op", "entered"}, {"player", PlayerJson(me)}};
        // Sent before the newcomer is in members, so it does not get its own "entered" frame; its
        // "joined" frame lists everyone, itself included.
        for (auto& m : r->members) m.session->Send(entered);
        r->members.push_back(me);
        Json players = Json::array();
        for (auto& m : r->members) players.push_back(PlayerJson(m));
        Send(Json{{"op", "joined"},
                  {"room", r->name},
                  {"actor", actor},
                  {"master", r->master},
                  {"created", created},
                  {"open", r->open},
                  {"visible", r->visible},
                  {"maxPlayers", r->maxPlayers},
                  {"roomProps", wire::EncodeTable(r->props)},
                  {"players", players}});
    }

    void SetPlayerProps(const Json& j) {
        if (!room) return Refuse("setProps", "not_in_room");
        const Json* a = Field(j, "actor");
        const Json* p = Field(j, "props");
        if (!a || !a->is_number_integer() || !p) return BadFrame("setProps");
        auto table = wire::DecodeTable(*p);
        if (!table) return BadFrame("setProps");
        // A player may write only its own properties, so the actor in the frame has to be the
        // sender's number.
        if (a->get<std::int64_t>() != actor) {
            server.Count(&RoomServerStats::RefusedForeignWrites);
            return Refuse("setProps", "not_yours");
        }
        // Merged into a copy, so an update that would exceed the key limit is refused with the old
        // properties intact.
        PropertyTable merged = props;
        wire::Merge(merged, *table);
        if (merged.size() > services::realtime::MAX_KEYS_PER_TABLE) return BadFrame("setProps");
        props = std::move(merged);
        auto frame = Frame(Json{{"op", "props"}, {"actor", actor}, {"props", wire::EncodeTable(*table)}});
        // The frame has only the changed keys and goes to the sender as well, through Relay, so it
        // can be held back.
        for (auto& m : room->members) server.Relay(m.session, frame);
    }

    // Open to each member of the room, not just the master; the frame names the actor who made the
    // change.
    void SetRoomProps(const Json& j) {
        if (!room) return Refuse("setRoomProps", "not_in_room");
        const Json* p = Field(j, "props");
        auto table = p ? wire::DecodeTable(*p) : std::nullopt;
        if (!table) return BadFrame("setRoomProps");
        PropertyTable merged = room->props;
        wire::Merge(merged, *table);
        if (merged.size() > services::realtime::MAX_KEYS_PER_TABLE) return BadFrame("setRoomProps");
        room->props = std::move(merged);
        auto frame = Frame(Json{{"op", "roomProps"}, {"actor", actor}, {"props", wire::EncodeTable(*table)}});
        for (auto& m : room->members) server.Relay(m.session, frame);
    }

    void SetRoomFlags(const Json& j) {
        if (!room) return Refuse("setRoomFlags", "not_in_room");
        const Json* o = Field(j, "open");
        const Json* v = Field(j, "visible");
        // Either flag may be left out, but not both, and one that is present must be a boolean.
        if ((o && !o->is_boolean()) || (v && !v->is_boolean()) || (!o && !v)) return BadFrame("setRoomFlags");
        if (room->master != actor) {
            server.Count(&RoomServerStats::RefusedFlagChanges);
            return Refuse("setRoomFlags", "not_master");
        }
        if (o) room->open = o->get<bool>();
        if (v) room->visible = v->get<bool>();
        // Both flags are sent even if one was changed, so receivers can take the frame as the full
        // state.
        const Json flags = {{"op", "flags"}, {"open", room->open}, {"visible", room->visible}};
        for (auto& m : room->members) m.session->Send(flags);
    }

    void Raise(const Json& j) {
        if (!room) return Refuse("raise", "not_in_room");
        const Json* c = Field(j, "code");
        // The accepted range is 0 to 199, both included; 200 is a bad frame.
        if (!c || !c->is_number_integer() || c->get<std::int64_t>() < 0 || c->get<std::int64_t>() > 199)
            return BadFrame("raise");
        // A missing payload is decoded as JSON null.
        auto payload = wire::DecodePayload(j.value("payload", Json()));
        if (!payload) return BadFrame("raise");
        std::string receivers = "others";
        if (const Json* r = Field(j, "receivers")) {
            if (!r->is_string()) return BadFrame("raise");
            receivers = r->get<std::string>();
            if (receivers != "others" && receivers != "all" && receivers != "master") return BadFrame("raise");
        }
        // The payload is encoded again from its decoded form, so receivers get the server's
        // encoding and not the sender's text.
        auto frame = Frame(Json{{"op", "event"},
                                {"code", c->get<int>()},
                                {"sender", actor},
                                {"payload", wire::EncodePayload(*payload)}});
        // With members 1 (master), 2 and 3 and sender 2, "others" reaches 1 and 3, "all" reaches
        // 1, 2 and 3, and "master" reaches 1. A master who sends to "master" gets its own event.
        for (auto& m : room->members) {
            const bool self = m.session.get() == this;
            if (receivers == "others" && self) continue;
            if (receivers == "master" && m.actor != room->master) continue;
            server.Relay(m.session, frame);
        }
    }
};

// Defined after Session because it reads the session's fields.
Json PlayerJson(const Member& m) {
    return Json{{"actor", m.actor}, {"name", m.session->name}, {"props", wire::EncodeTable(m.session->props)}};
}

}  // namespace

void RoomServer::Impl::Accept() {
    acceptor.async_accept([self = shared_from_this()](beast::error_code ec, tcp::socket socket) {
        // Stop closes the acceptor, which completes the pending accept with an error; returning
        // here ends the chain.
        if (!self->acceptor.is_open()) return;
        if (!ec) {
            auto session = std::make_shared<Session>(std::move(socket), *self);
            self->sessions.insert(session);
            self->UpdateCounts();
            session->Run();
        }
        // Accepts again after a failed accept too, so one bad connection does not stop the server.
        self->Accept();
    });
}

// Property changes and events pass through here. Entering, leaving, flag and master frames are
// sent directly and can overtake relays that are held.
void RoomServer::Impl::Relay(const std::shared_ptr<Session>& to, std::shared_ptr<const std::string> text) {
    if (holding) held.emplace_back(to, std::move(text));
    else to->Send(std::move(text));
}

void RoomServer::Impl::Leave(const std::shared_ptr<Session>& session, bool tellSelf) {
    // This copy keeps the room alive when the session lets go of it and the map entry is erased.
    auto room = session->room;
    if (!room) return;
    auto& members = room->members;
    members.erase(std::remove_if(members.begin(), members.end(),
                                 [&](const Member& m) { return m.session == session; }),
                  members.end());
    // Saved before it is reset, since the frames below still need the number.
    const int actor = session->actor;
    session->room.reset();
    session->actor = 0;
    // Only a requested leave is confirmed; Gone passes false because its session is already
    // closed.
    if (tellSelf) session->Send(Json{{"op", "left"}});
    if (members.empty()) {
        // An emptied room is gone: its name is free for a new one.
        rooms.erase({room->ns, room->name});
        UpdateCounts();
        return;
    }
    const Json leftFrame = {{"op", "playerLeft"}, {"actor", actor}};
    for (auto& m : members) m.session->Send(leftFrame);
    // The lowest remaining number takes over: if master 2 leaves 3 and 5 behind, 3 becomes master.
    // Members hear of the departure first and of the new master second.
    if (room->master == actor) {
        room->master = members.front().actor;  // members stay in actor order
        const Json masterFrame = {{"op", "master"}, {"actor", room->master}};
        for (auto& m : members) m.session->Send(masterFrame);
    }
}

void RoomServer::Impl::Gone(const std::shared_ptr<Session>& session) {
    // Leaves the room before the session is dropped from the set, so the other members are told
    // while its data is still whole.
    Leave(session, false);
    sessions.erase(session);
    UpdateCounts();
}

RoomServer::RoomServer(RoomServerSettings settings) : m_impl(std::make_shared<Impl>(settings)) {}

RoomServer::~RoomServer() { Stop(); }

bool RoomServer::Start(int port) {
    auto& impl = *m_impl;
    // A joinable thread means the server is already running.
    if (impl.thread.joinable()) return false;
    beast::error_code ec;
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
    impl.acceptor.open(endpoint.protocol(), ec);
    // Each step runs only if the ones before it succeeded, so ec still holds the first error at
    // the check below.
    if (!ec) impl.acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) impl.acceptor.bind(endpoint, ec);
    if (!ec) impl.acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        impl.acceptor.close(ec);
        return false;
    }
    // Asked from the socket, because port 0 lets the system choose.
    impl.port = impl.acceptor.local_endpoint().port();
    // Must come before the thread starts: run() returns at once when the context has no work, and
    // the pending accept is that work.
    impl.Accept();
    impl.thread = std::thread([&impl] { impl.io.run(); });
    return true;
}

void RoomServer::Stop() {
    auto& impl = *m_impl;
    // Makes a second call, or the destructor's call after an explicit Stop, do nothing.
    if (!impl.thread.joinable()) return;
    // Posted because the sessions and rooms belong to the I/O thread.
    asio::post(impl.io, [&impl] {
        beast::error_code ignored;
        impl.acceptor.close(ignored);
        // Abrupt closes: to the clients this is the server going away.
        auto sessions = impl.sessions;
        // Goes over the copy, since each Close ends in Gone, which erases from impl.sessions.
        for (auto& s : sessions) s->Close();
        impl.held.clear();
        impl.rooms.clear();
        impl.io.stop();
    });
    // From here on no other thread runs the context, so the rest of the cleanup may touch its data
    // directly.
    impl.thread.join();
    // Run what the closes completed, so no handler is left holding a session.
    impl.io.restart();
    // The context had to be restarted, as a stopped one runs nothing. poll does not wait, and the
    // loop ends when a pass finds no ready handler.
    while (impl.io.poll() > 0) {
    }
    impl.sessions.clear();
    impl.UpdateCounts();
}

int RoomServer::Port() const { return m_impl->port; }

std::string RoomServer::Url() const { return "ws://127.0.0.1:" + std::to_string(m_impl->port); }

RoomServerStats RoomServer::Stats() const {
    // Copies all counters under one lock, so the caller gets a consistent snapshot.
    std::lock_guard lock(m_impl->statsMutex);
    return m_impl->stats;
}

// Has no effect unless the server is running. It returns after the I/O thread has made the change,
// so relays handled later already follow it.
void RoomServer::HoldRelays(bool hold) {
    auto impl = m_impl;
    if (!impl->thread.joinable()) return;
    impl->OnIoThread([impl, hold] {
        impl->holding = hold;
        // Ending the hold sends what was kept, in the order it arrived.
        if (!hold) {
            auto held = std::move(impl->held);
            impl->held.clear();
            for (auto& [to, text] : held)
                if (auto s = to.lock()) s->Send(text);
        }
    });
}

// Asks the I/O thread, as the queue has no lock; a server that is not running reports 0.
std::size_t RoomServer::HeldCount() const {
    auto impl = m_impl;
    if (!impl->thread.joinable()) return 0;
    return impl->OnIoThread([impl] { return impl->held.size(); });
}

// Sends the held frames but leaves holding as it is, so later relays are kept again.
void RoomServer::ReleaseHeld(bool reversed) {
    auto impl = m_impl;
    if (!impl->thread.joinable()) return;
    impl->OnIoThread([impl, reversed] {
        auto held = std::move(impl->held);
        impl->held.clear();
        // Held frames A, B, C then go out as C, B, A, which lets a caller produce out-of-order
        // delivery.
        if (reversed) std::reverse(held.begin(), held.end());
        for (auto& [to, text] : held)
            if (auto s = to.lock()) s->Send(text);
    });
}

}  // namespace testsrv
