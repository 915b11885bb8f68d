#pragma once
// A headless app, the game-server stand-in on loopback and the backend
// settings pointed at it. Every log line is kept, and at the end none may
// hold a key, a token or the device id.
#include <gtest/gtest.h>

#include <chrono>
#include <type_traits>
#include <set>
#include <thread>

#include "backend/ConnectionConfigurations.h"
#include "backend/Constants.h"
#include "backend/NakamaManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceId.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/Harness.h"
#include "server/gameserver/GameServerStandIn.h"

#include <nlohmann/json.hpp>

namespace backendtest {

constexpr const char* SERVER_KEY = "0123456789abcdef0123456789abcdef";
constexpr const char* HTTP_KEY = "sixteenletterkey";

using Quofen::NakamaClient::NakamaManager;
namespace Keys = Quofen::NakamaClient::Constants;

class BackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::platform::SetDataFolder(harness.tempDir());
        ASSERT_TRUE(server.Start());
        Quofen::NakamaClient::ConnectionConfigurations::Override(
            Quofen::NakamaClient::ConnectionConfigurations{server.BaseUrl() + "/", SERVER_KEY, HTTP_KEY, false});
        engine::Log::SetSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }

    void TearDown() override {
        engine::Log::SetSink({});
        std::set<std::string> secrets = {SERVER_KEY, HTTP_KEY, engine::platform::DeviceId()};
        for (const auto& r : server.Requests()) {
            const std::string auth = r.Header("Authorization");
            if (auth.rfind("Bearer ", 0) == 0) secrets.insert(auth.substr(7));
        }
        for (const char* key : {Keys::AuthTokenKey, Keys::RefreshTokenKey, Keys::DeviceIdKey})
            if (auto v = engine::Prefs::GetString(key); !v.empty()) secrets.insert(v);
        for (const auto& line : lines)
            for (const auto& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        Quofen::NakamaClient::ConnectionConfigurations::Override(std::nullopt);
    }

    // Steps frames until the condition holds; the server answers in real time.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Lets whatever is in flight finish.
    void Settle(std::chrono::milliseconds time = std::chrono::milliseconds(300)) {
        const auto end = std::chrono::steady_clock::now() + time;
        RunUntil([&] { return std::chrono::steady_clock::now() > end; }, time + std::chrono::seconds(1));
    }

    // A launch: a fresh manager that sets itself up, signed in and ready.
    NakamaManager* Launch() {
        auto* manager = NakamaManager::Instance();
        EXPECT_TRUE(RunUntil([manager] { return manager->IsReady(); }));
        Settle();
        return manager;
    }
    // The end of a run: the manager goes, the preferences stay.
    void Quit() {
        if (auto* manager = NakamaManager::TryGetInstance()) engine::Object::Destroy(manager->gameObject());
        harness.Step(2);
        ASSERT_EQ(NakamaManager::TryGetInstance(), nullptr);
    }

    // Steps frames until the task ends; its result.
    template <class T>
    T Await(engine::Task<T> task) {
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        if constexpr (!std::is_void_v<T>) return task.Result();
        else task.Result();
    }
    // The payload texts sent to a server function, oldest first.
    std::vector<std::string> Payloads(const std::string& functionId) const {
        std::vector<std::string> out;
        for (const auto& r : server.Requests())
            if (r.Path == "/v2/rpc/" + functionId) out.push_back(nlohmann::json::parse(r.Body).get<std::string>());
        return out;
    }
    // Every reply of the function becomes this payload (a 200 answer).
    void Answer(const std::string& functionId, const std::string& payload, int times = -1) {
        server.FailWith("/v2/rpc/" + functionId, 200, nlohmann::json{{"payload", payload}}.dump(), times);
    }

    int Count(const std::string& path) const { return server.RequestCount(path); }
    bool Logged(const std::string& text) const {
        for (const auto& l : lines)
            if (l == text) return true;
        return false;
    }

    engine::testing::Harness harness;
    testsrv::gameserver::GameServerStandIn server{{SERVER_KEY, HTTP_KEY}};
    std::vector<std::string> lines;
};

}  // namespace backendtest
