/*
 * Lets a test drive room clients and check what they reported as plain text. TestClient builds a
 * client from a URL, version and timeout and registers its own Recorder, which turns callbacks
 * into lines in arrival order. A test makes a request, then PumpUntil calls Service in a loop
 * until the recorded lines show the expected result. Connect wraps the first such step.
 */
#pragma once
// Real room clients against a real room server on loopback: a client that
// records its callbacks as short lines, and a pump that services clients
// until a condition holds (or a few seconds of wall time have passed).
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/rooms/RoomServer.h"
#include "services/realtime/RoomClient.h"

namespace roomtest {

using namespace services::realtime;

// Joins the keys in the table's own iteration order, with no comma before the first: keys a and b
// give "a,b", an empty table gives an empty string.
inline std::string Keys(const PropertyTable& table) {
    std::string out;
    for (const auto& [k, v] : table) out += (out.empty() ? "" : ",") + k;
    return out;
}

class Recorder : public IRoomCallbacks {
public:
    // Nothing here clears this, so Saw and Count look at the whole history.
    std::vector<std::string> lines;

    void OnConnectedToMaster() override { lines.push_back("connected"); }
    void OnDisconnected(DisconnectCause cause) override { lines.push_back(std::string("disconnected:") + ToString(cause)); }
    void OnJoinRandomFailed(const std::string& reason) override { lines.push_back("joinRandomFailed:" + reason); }
    void OnJoinedRoom() override { lines.push_back("joined"); }
    void OnCreatedRoom() override { lines.push_back("created"); }
    void OnJoinRoomFailed(const std::string& reason) override { lines.push_back("joinFailed:" + reason); }
    void OnCreateRoomFailed(const std::string& reason) override { lines.push_back("createFailed:" + reason); }
    void OnLeftRoom() override { lines.push_back("left"); }
    void OnPlayerEnteredRoom(const RoomPlayer& p) override { lines.push_back("entered:" + std::to_string(p.ActorNumber)); }
    void OnPlayerLeftRoom(const RoomPlayer& p) override { lines.push_back("playerLeft:" + std::to_string(p.ActorNumber)); }
    void OnMasterClientSwitched(const RoomPlayer& p) override { lines.push_back("master:" + std::to_string(p.ActorNumber)); }
    void OnPlayerPropertiesUpdate(const RoomPlayer& target, const PropertyTable& changed) override {
        lines.push_back("props:" + std::to_string(target.ActorNumber) + ":" + Keys(changed));
        // The line holds just the keys, so values are checked through this copy, which the next
        // update overwrites.
        lastProps = changed;
    }
    void OnRoomPropertiesUpdate(const PropertyTable& changed) override { lines.push_back("roomProps:" + Keys(changed)); }
    void OnEvent(int code, const EventPayload& payload, int sender) override {
        lines.push_back("event:" + std::to_string(code) + ":" + std::to_string(sender));
        lastPayload = payload;
    }
    void OnRequestRefused(const std::string& request, const std::string& reason) override {
        lines.push_back("refused:" + request + ":" + reason);
    }

    PropertyTable lastProps;
    EventPayload lastPayload;

    bool Saw(const std::string& line) const {
        for (auto& l : lines)
            if (l == line) return true;
        return false;
    }
    int Count(const std::string& line) const {
        int n = 0;
        // The comparison adds 1 for a full match and 0 otherwise; "entered:1" does not match
        // "entered:12".
        for (auto& l : lines) n += l == line;
        return n;
    }
};

struct TestClient {
    explicit TestClient(const std::string& url, std::string appVersion = "1.0.0",
                        std::chrono::milliseconds connectTimeout = std::chrono::milliseconds(3000)) {
        RoomClientSettings settings;
        settings.ServerUrl = url;
        settings.AppVersion = std::move(appVersion);
        settings.ConnectTimeout = connectTimeout;
        client = std::make_unique<RoomClient>(settings);
        // The constructor body runs after both members exist, so the address passed here is that
        // of a constructed recorder.
        client->AddCallbackTarget(&rec);
    }
    std::unique_ptr<RoomClient> client;
    Recorder rec;

    RoomClient* operator->() { return client.get(); }
};

// Services every client until `done` holds; false after `limit` of wall time.
inline bool PumpUntil(std::initializer_list<TestClient*> clients, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (true) {
        for (auto* c : clients) c->client->Service();
        // Tested after a service pass and before the clock, so clients get at least one pass and a
        // result from the last pass still counts.
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Services for a while without a goal (to show that nothing more arrives).
inline void PumpFor(std::initializer_list<TestClient*> clients, std::chrono::milliseconds span) {
    // The condition is never true, so the loop runs until the span is over and its false result is
    // dropped.
    PumpUntil(clients, [] { return false; }, span);
}

// Starts connecting and pumps this one client. A "connected" line from earlier also ends the wait,
// since Saw searches the history.
inline bool Connect(TestClient& c) {
    c->ConnectUsingSettings();
    return PumpUntil({&c}, [&] { return c.rec.Saw("connected"); });
}

inline RoomOptions TwoPlayerRoom(PropertyTable props = {}) {
    RoomOptions o;
    o.MaxPlayers = 2;
    o.CustomRoomProperties = std::move(props);
    return o;
}

}  // namespace roomtest
