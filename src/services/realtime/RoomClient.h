#pragma once
// The room service's client over a WebSocket (Boost.Beast). The network runs
// on its own I/O thread; what it receives waits in a queue until Service(),
// on the main thread, applies it to the local view of the room and calls
// the targets. Every query answers from that view, so the game sees one
// consistent state between two Service() calls.
#include <chrono>
#include <memory>
#include <string>

#include "services/realtime/IRoomClient.h"

namespace services::realtime {

struct RoomClientSettings {
    // "ws://host:port[/path]"; empty means no server is configured.
    std::string ServerUrl;
    // Rooms are met only by clients of the same namespace (the app version).
    std::string AppVersion;
    std::chrono::milliseconds ConnectTimeout{5000};
    // With no traffic for this long the client pings; a server that then
    // stays silent as long again is taken as lost.
    std::chrono::milliseconds IdleTimeout{10000};
};

class RoomClient final : public IRoomClient {
public:
    explicit RoomClient(RoomClientSettings settings);
    ~RoomClient() override;
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    const RoomClientSettings& Settings() const { return m_settings; }
    void SetServerUrl(std::string url) { m_settings.ServerUrl = std::move(url); }

    bool ConnectUsingSettings() override;
    void Disconnect() override;
    bool IsConnected() const override;
    bool InRoom() const override;
    bool IsMasterClient() const override;

    const RoomPlayer& LocalPlayer() const override;
    std::vector<RoomPlayer> PlayerList() const override;
    std::vector<RoomPlayer> PlayerListOthers() const override;
    std::optional<RoomInfo> CurrentRoom() const override;

    void SetNickName(const std::string& name) override;
    bool SetCustomProperties(int actorNumber, const PropertyTable& props) override;
    bool SetRoomCustomProperties(const PropertyTable& props) override;
    bool SetRoomIsOpen(bool open) override;
    bool SetRoomIsVisible(bool visible) override;

    bool JoinRandomRoom() override;
    bool JoinOrCreateRoom(const std::string& roomName, const RoomOptions& options) override;
    bool CreateRoom(const std::string& roomName, const RoomOptions& options) override;
    bool LeaveRoom() override;

    bool RaiseEvent(int eventCode, const EventPayload& payload, const RaiseEventOptions& raiseOptions,
                    const SendOptions& sendOptions) override;

    void AddCallbackTarget(IRoomCallbacks* target) override;
    void RemoveCallbackTarget(IRoomCallbacks* target) override;

    void Service() override;

    // Sends a raw text frame as it stands (tests of the server's refusals).
    bool SendRawForTesting(const std::string& text);

private:
    struct Link;
    struct State;

    bool RequestJoin(const char* op, const std::string& roomName, const RoomOptions& options);

    RoomClientSettings m_settings;
    std::shared_ptr<Link> m_link;
    std::unique_ptr<State> m_state;
};

}  // namespace services::realtime
