#pragma once
// The room service on loopback: WebSocket over TCP, one JSON object per text
// frame (format in src/services/realtime/RoomWire.h). Clients say hello with
// their app-version namespace, then join, create and leave named rooms, keep
// typed player and room properties and raise events to each other; the
// server relays every change to the room's members.
//
// It trusts no client: a write to another player's properties, a change of
// the open or visible flags by anyone but the master, a frame that is not a
// well-formed request, a frame over the size cap (which ends that client's
// connection), more messages than the rate allows and a player beyond the
// room's size are refused, and the server carries on.
//
// Tests can hold back the messages the server relays between clients and
// release them later, in order or reversed.
#include <cstddef>
#include <memory>
#include <string>

namespace testsrv {

struct RoomServerSettings {
    // A sustained rate per client, with a burst on top. A battle sends a
    // score every 1.5 s and a few chat messages; this is far above that.
    double MessagesPerSecond = 20;
    double Burst = 40;
    // A client silent this long is pinged; one that stays silent is dropped.
    int IdleTimeoutSeconds = 30;
};

struct RoomServerStats {
    int Clients = 0;
    int Rooms = 0;
    int RefusedForeignWrites = 0;
    int RefusedFlagChanges = 0;
    int RefusedBadFrames = 0;
    int RefusedRate = 0;
    int RefusedJoins = 0;
    int ClosedOversized = 0;
};

class RoomServer {
public:
    explicit RoomServer(RoomServerSettings settings = {});
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    // Listens on 127.0.0.1; port 0 lets the system pick. False when it cannot.
    bool Start(int port = 0);
    // Drops every client at once (they see the server go) and ends the thread.
    void Stop();
    int Port() const;
    std::string Url() const;  // "ws://127.0.0.1:<port>"

    RoomServerStats Stats() const;

    // While held, relayed messages (property changes, room property changes,
    // raised events) queue instead of going out.
    void HoldRelays(bool hold);
    std::size_t HeldCount() const;
    // Sends what is held, oldest first or newest first, and keeps holding.
    void ReleaseHeld(bool reversed = false);

    struct Impl;  // the I/O thread's side; public only for the file's own helpers

private:
    std::shared_ptr<Impl> m_impl;
};

}  // namespace testsrv
