#pragma once
// A stand-in game server on loopback and a client pointed at it, with a
// helper that pumps the HTTP client until a task ends.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/core/Task.h"
#include "engine/net/HttpClient.h"
#include "server/gameserver/GameServerStandIn.h"
#include "services/gameserver/GameServerClient.h"

namespace gameservertest {

constexpr const char* SERVER_KEY = "test-server-key-0123456789abcdef";
constexpr const char* HTTP_KEY = "testhttpkeyabc";
constexpr const char* DEVICE_ID = "d3v1c3d3v1c3d3v1c3d3v1c3d3v1c3aa";

class GameServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::MarkMainThread();
        ASSERT_TRUE(server.Start());
        client = std::make_unique<services::gameserver::GameServerClient>(
            http, services::gameserver::ClientSettings{server.BaseUrl() + "/", SERVER_KEY});
    }

    // Pumps until the task ends; the task's value, or its failure rethrown.
    template <class T>
    T Await(engine::Task<T> task) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < limit) {
            http.Pump();
            engine::MainThread::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!task.IsCompleted()) throw std::runtime_error("the task did not end in time");
        if constexpr (std::is_void_v<T>) task.Result();
        else return task.Result();
    }

    services::gameserver::Session Login(const std::string& device = DEVICE_ID, const std::string& name = "Guest_one") {
        return Await(client->AuthenticateDeviceAsync(device, name, true));
    }

    testsrv::gameserver::GameServerStandIn server{{SERVER_KEY, HTTP_KEY}};
    engine::net::HttpClient http;
    std::unique_ptr<services::gameserver::GameServerClient> client;
};

}  // namespace gameservertest
