/*
 * Tests avatar delivery from three sources: a fetched address, the image save store and bot
 * pictures among the resources. The fixture's fetcher answers nothing by itself; it queues each
 * address with its completion, and a test feeds bytes or a failure through the queue when the
 * answer should arrive. Delivered textures are recorded by width, so images of different sizes
 * tell the sources apart.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/save/SaveStore.h"
#include "engine/testing/Harness.h"
#include "framework/core/TextureLoaderManager.h"
#include "TempResources.h"

using namespace Quofen;

namespace {

std::vector<uint8_t> Png(int w, int h) {
    engine::Texture tex(w, h);
    std::vector<uint8_t> bytes;
    tex.EncodePng(bytes);
    return bytes;
}

class Avatars : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::UseMemory();
        loader = engine::GameObject::Create("loader")->AddComponent<TextureLoaderManager>();
        loader->Initialize();
        loader->SetPictureBaseUrl("https://pictures.example/");
        loader->SetFetcher([this](const std::string& url, TextureLoaderManager::FetchDone done) {
            requested.push_back(url);
            pending.push_back(std::move(done));
        });
    }
    TextureLoaderManager::TextureCallback Record() {
        // A null texture would show up as -1, distinct from no delivery at all.
        return [this](TextureLoaderManager::TexturePtr t) { delivered.push_back(t ? t->width() : -1); };
    }

    engine::testing::Harness harness;
    // Needs the harness's folder, so it must be declared after it; destruction then restores the
    // roots before the harness goes.
    TempResources resources{harness.tempDir()};
    TextureLoaderManager* loader = nullptr;
    std::vector<std::string> requested;
    std::vector<TextureLoaderManager::FetchDone> pending;
    std::vector<int> delivered;
};

TEST_F(Avatars, FetchedOnceThenServedFromMemory) {
    loader->DownloadAvatar("10150", Record());
    loader->DownloadAvatar("10150", Record());  // same address already on its way
    ASSERT_EQ(requested, (std::vector<std::string>{"https://pictures.example/10150/picture?type=large"}));
    pending[0](Png(4, 4));
    // Two calls but one delivery: a call made while the address is on its way adds no second
    // callback.
    EXPECT_EQ(delivered, (std::vector<int>{4}));

    loader->DownloadAvatar("10150", Record());
    EXPECT_EQ(requested.size(), 1u);
    EXPECT_EQ(delivered, (std::vector<int>{4, 4}));
}

TEST_F(Avatars, FailedOrUndecodableAnswersDeliverNothingAndMayBeRetried) {
    loader->DownloadAvatar("u1", Record());
    pending[0](std::nullopt);
    // The failure clears the address from those under way, so this call fetches again and becomes
    // pending[1].
    loader->DownloadAvatar("u1", Record());
    pending[1](std::vector<uint8_t>{1, 2, 3});
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(requested.size(), 2u);
}

TEST_F(Avatars, CachedImagesAndBotsNeedNoFetch) {
    engine::SaveStore::SaveImage("Avatar/u2.png", Png(3, 3));
    loader->DownloadAvatar("u2", Record());
    const auto bot = Png(2, 2);
    resources.Write("StreamingAssets/Avatar/test_bot_7.png", std::string(bot.begin(), bot.end()));
    loader->DownloadAvatar("test_bot_7", Record());
    EXPECT_TRUE(requested.empty());
    EXPECT_EQ(delivered, (std::vector<int>{3, 2}));
}

TEST_F(Avatars, IdsThatCouldEscapeTheirFolderOrAddressAreRefused) {
    // The last id begins like a bot's, so the check must cover bot ids as well as fetched ones.
    for (const char* id : {"../user_data", "a/b", "x?y=1", "", "..", "id with blank", "test_bot_/../../x"}) {
        loader->DownloadAvatar(id, Record());
    }
    EXPECT_TRUE(requested.empty());
    EXPECT_TRUE(delivered.empty());
}

TEST_F(Avatars, ALoaderGoneBeforeTheAnswerIsNotCalledBack) {
    loader->DownloadAvatar("u3", Record());
    engine::Object::Destroy(loader->gameObject());
    harness.Step();
    // The queue still holds the completion after the loader is destroyed, so the completion has to
    // notice that by itself.
    pending[0](Png(4, 4));
    EXPECT_TRUE(delivered.empty());
}

}  // namespace
