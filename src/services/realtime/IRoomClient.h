#pragma once
// What the game asks of the realtime room service: a connection in the
// app-version namespace, two-player rooms found at random or by name, typed
// player and room properties, and raised events. Every answer comes back as
// a callback to the registered targets, and only from Service(), which the
// game calls once per frame on its main thread; callbacks run in the order
// the server's messages arrived.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/realtime/RoomWire.h"

namespace services::realtime {

struct RoomPlayer {
    int ActorNumber = 0;
    std::string NickName;
    PropertyTable CustomProperties;
    bool IsLocal = false;
    bool IsMasterClient = false;

    bool IsValid() const { return ActorNumber > 0; }
};

struct RoomOptions {
    int MaxPlayers = 2;
    bool IsVisible = true;
    bool IsOpen = true;
    // Kept for the service's contract; this service never caches events.
    bool CleanupCacheOnLeave = true;
    PropertyTable CustomRoomProperties;
    std::vector<std::string> CustomRoomPropertiesForLobby;
};

struct RoomInfo {
    std::string Name;
    int MaxPlayers = 0;
    bool IsOpen = false;
    bool IsVisible = false;
    PropertyTable CustomProperties;
    int PlayerCount = 0;
};

enum class ReceiverGroup { Others, All, MasterClient };

struct RaiseEventOptions {
    ReceiverGroup Receivers = ReceiverGroup::Others;
};

struct SendOptions {
    bool Reliability = true;
};

enum class DisconnectCause {
    None,
    // Disconnect() was called.
    DisconnectByClientLogic,
    // The server could not be reached (refused, unresolvable, bad address).
    ExceptionOnConnect,
    // The server closed the connection or it broke.
    DisconnectByServerLogic,
    // The server stopped answering, on connect or later.
    ClientTimeout,
};

const char* ToString(DisconnectCause cause);

// The callbacks; every one has an empty default.
class IRoomCallbacks {
public:
    virtual ~IRoomCallbacks() = default;
    virtual void OnConnectedToMaster() {}
    virtual void OnDisconnected(DisconnectCause cause) {}
    virtual void OnJoinRandomFailed(const std::string& reason) {}
    virtual void OnJoinedRoom() {}
    virtual void OnCreatedRoom() {}
    virtual void OnJoinRoomFailed(const std::string& reason) {}
    virtual void OnCreateRoomFailed(const std::string& reason) {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const RoomPlayer& player) {}
    virtual void OnPlayerLeftRoom(const RoomPlayer& player) {}
    virtual void OnMasterClientSwitched(const RoomPlayer& newMaster) {}
    // One call per write, with only the keys that write changed.
    virtual void OnPlayerPropertiesUpdate(const RoomPlayer& target, const PropertyTable& changedProps) {}
    virtual void OnRoomPropertiesUpdate(const PropertyTable& changedProps) {}
    virtual void OnEvent(int eventCode, const EventPayload& payload, int senderActor) {}
    // A request the server refused (someone else's properties, a flag change
    // by a non-master, a message over the rate); the connection stays.
    virtual void OnRequestRefused(const std::string& request, const std::string& reason) {}
};

class IRoomClient {
public:
    virtual ~IRoomClient() = default;

    // Connects to the configured server; false when a connection is already
    // up or on its way, or no server is configured. The outcome arrives as
    // OnConnectedToMaster or OnDisconnected.
    virtual bool ConnectUsingSettings() { return false; }
    virtual void Disconnect() {}
    virtual bool IsConnected() const { return false; }
    virtual bool InRoom() const { return false; }
    virtual bool IsMasterClient() const { return false; }

    virtual const RoomPlayer& LocalPlayer() const {
        static const RoomPlayer none;
        return none;
    }
    // Every player of the room, the local one included, in actor order.
    virtual std::vector<RoomPlayer> PlayerList() const { return {}; }
    virtual std::vector<RoomPlayer> PlayerListOthers() const { return {}; }
    virtual std::optional<RoomInfo> CurrentRoom() const { return std::nullopt; }

    // Outside a room the name and properties are kept and travel with the
    // next join; in a room they go to the server, which echoes the change to
    // every member, the writer included.
    virtual void SetNickName(const std::string& name) {}
    virtual bool SetCustomProperties(int actorNumber, const PropertyTable& props) { return false; }
    virtual bool SetRoomCustomProperties(const PropertyTable& props) { return false; }
    virtual bool SetRoomIsOpen(bool open) { return false; }
    virtual bool SetRoomIsVisible(bool visible) { return false; }

    virtual bool JoinRandomRoom() { return false; }
    virtual bool JoinOrCreateRoom(const std::string& roomName, const RoomOptions& options) { return false; }
    virtual bool CreateRoom(const std::string& roomName, const RoomOptions& options) { return false; }
    virtual bool LeaveRoom() { return false; }

    virtual bool RaiseEvent(int eventCode, const EventPayload& payload, const RaiseEventOptions& raiseOptions,
                            const SendOptions& sendOptions) {
        return false;
    }

    // A target is called until it is removed; removing one during a
    // callback stops it from hearing the rest of that frame.
    virtual void AddCallbackTarget(IRoomCallbacks* target) {}
    virtual void RemoveCallbackTarget(IRoomCallbacks* target) {}

    // Delivers what has arrived since the last call.
    virtual void Service() {}
};

}  // namespace services::realtime
