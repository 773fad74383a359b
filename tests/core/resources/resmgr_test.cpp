/*
 * Exercises loading by asset name, from the name lists to the listener that receives the result.
 * LoadResIni and LoadAbVer say where a name is found, Load joins or queues a request, and later
 * frames start the load and deliver the asset, so most tests run Frames before they check. Results
 * that are already cached, and names in no list, are answered inside Load itself. The bundle test
 * writes packed and downloaded files into a temporary data folder, and the last two tests call
 * static helpers that need no engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "EngineFixture.h"
#include "framework/AppMgr.h"
#include "core/resources/AssetBundlePackage.h"
#include "core/resources/ResMgr.h"
#include "engine/data/Files.h"
#include "engine/runtime/GameObject.h"

using namespace TolvaneFrameWork;
using testing_support::EngineTest;

namespace {
class ResMgrTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = tmp_.path;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Set before the managers are created, so that they work on the test's folder from the
        // start.
        engine::files::SetDataDir(dir);
        world().RegisterTemplate("Prefabs/Coin", [] { return engine::GameObject::Create("Coin"); });
        world().RegisterTemplate("Prefabs/Gem", [] { return engine::GameObject::Create("Gem"); });
        auto* root = engine::GameObject::Create("GameMgr");
        root->AddComponent<AppMgr>();
        mgr = root->AddComponent<ResMgr>();
        // Three kinds of name: Coin and Gem have templates, Missing is listed without one so its
        // load fails, and Later stands after the empty line that ends the list, so it stays
        // unknown.
        mgr->LoadResIni("Coin=Prefabs\nGem=Prefabs\nMissing=Prefabs\n\nLater=Prefabs\n");
    }
    // The engine goes first, while its data folder still exists.
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    // The listener keeps a reference to the vector, so the vector must outlive any load still
    // pending. Each call makes a new listener object; a test that wants the same one twice has to
    // keep the pointer.
    LoadListenerPtr Listener(std::vector<engine::AssetPtr>& got) {
        return std::make_shared<LoadListener>([&got](engine::AssetPtr a) { got.push_back(a); });
    }
    testing_support::TempDir tmp_;  // a fresh folder per test, removed after it
    std::filesystem::path dir;
    ResMgr* mgr = nullptr;
};
}  // namespace

TEST_F(ResMgrTest, ListsBuildLoadPathsAndStopAtTheFirstEmptyLine) {
    EXPECT_TRUE(mgr->IsResFileHasAsset("Coin"));
    EXPECT_FALSE(mgr->IsResFileHasAsset("Later"));
    // The fields are name, extension and bundle, and FullName joins the first two into hero.bin.
    // The second line has two fields instead of three and is skipped.
    mgr->LoadAbVer("hero|.bin|heroes\nbad|line\n");
    ASSERT_NE(mgr->GetAbInfo("hero"), nullptr);
    EXPECT_EQ(mgr->GetAbInfo("hero")->FullName, "hero.bin");
    EXPECT_EQ(mgr->GetAbInfo("bad"), nullptr);
    // The limit is held between 1 and 8: 16 becomes 8, and 0 is raised to 1 so that loading can go
    // on.
    EXPECT_EQ(ResMgr::ProcessorLimit(1), 1);
    EXPECT_EQ(ResMgr::ProcessorLimit(16), 8);
    EXPECT_EQ(ResMgr::ProcessorLimit(0), 1);
}

TEST_F(ResMgrTest, SharedRequestsOneLoadAndCacheHitsAreImmediate) {
    std::vector<engine::AssetPtr> a, b;
    auto la = Listener(a), lb = Listener(b);
    mgr->Load("Coin", la, std::nullopt, true, false);
    mgr->Load("Coin", lb);
    mgr->Load("Coin", la);  // the same listener again: called once
    // Three calls with two different listeners have joined into one waiting request.
    EXPECT_EQ(mgr->WaitingCount(), 1u);
    Frames(1);  // starts the synchronous load
    EXPECT_TRUE(a.empty());
    Frames(1);  // delivered through the queue
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    ASSERT_TRUE(a[0]);
    EXPECT_EQ(a[0]->templatePath, "Prefabs/Coin");
    std::vector<engine::AssetPtr> c;
    // The asset is cached by now, so the listener runs inside Load and nothing is queued.
    mgr->Load("Coin", Listener(c));
    EXPECT_EQ(c.size(), 1u);  // before Load returns
    EXPECT_EQ(mgr->WaitingCount(), 0u);
}

TEST_F(ResMgrTest, FailuresGiveNullAndUnknownNamesLog) {
    std::vector<engine::AssetPtr> got;
    // A name in no list fails at once: the listener gets null before Load returns, with no frame
    // in between.
    mgr->Load("Nowhere", Listener(got));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0]);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "资源都不存在于列表中，assetName:Nowhere"));
    got.clear();
    // This name is listed, so the request is queued and fails only when the load runs. The null
    // result is delivered but not cached.
    mgr->Load("Missing", Listener(got));
    Frames(3);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0]);
    EXPECT_FALSE(mgr->IsCached("Missing"));
    EXPECT_FALSE(mgr->GetPreLoadAsset("Missing"));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "资源 Missing 没有预加载"));
}

TEST_F(ResMgrTest, AtMostTheLimitRunAndTheRestWaitInOrder) {
    std::string res;
    // Twelve names, more than the 8 at which ProcessorLimit stops, so some requests have to wait.
    // They have no templates, but the listeners record the order of delivery and ignore the asset.
    for (int i = 0; i < 12; ++i) res += "Coin" + std::to_string(i) + "=Prefabs\n";
    mgr->LoadResIni(res);
    std::vector<std::string> order;
    for (int i = 0; i < 12; ++i) {
        std::string n = "Coin" + std::to_string(i);
        // The name is captured by value because it is gone after this turn of the loop, long
        // before the listener runs.
        mgr->Load(n, std::make_shared<LoadListener>([&order, n](engine::AssetPtr) { order.push_back(n); }));
    }
    Frames(1);
    EXPECT_EQ(static_cast<int>(mgr->LoadingCount()), mgr->ValidProcessorCount());
    Frames(10);
    ASSERT_EQ(order.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(order[i], "Coin" + std::to_string(i));
}

TEST_F(ResMgrTest, PoppingAScopeDropsWhatNothingElseKeeps) {
    // The flag in AssetPack decides what outlives a pop: Old has it false and is dropped, Kept has
    // it true and stays.
    mgr->AddLoadedAsset("Old", AssetPack(std::make_shared<engine::Asset>(), false));
    mgr->AddLoadedAsset("Kept", AssetPack(std::make_shared<engine::Asset>(), true));
    mgr->PushAssetStack();
    // A null listener is allowed; the asset is loaded into the cache all the same.
    mgr->Load("Gem", nullptr, std::nullopt, false, false);
    Frames(2);
    EXPECT_TRUE(mgr->IsCached("Gem"));
    // Drops Gem, loaded inside the scope, and also Old, which was there before the push. What
    // counts is whether something keeps the asset, not when it was added.
    mgr->PopAssetStack();
    EXPECT_FALSE(mgr->IsCached("Gem"));
    EXPECT_FALSE(mgr->IsCached("Old"));
    EXPECT_TRUE(mgr->IsCached("Kept"));
}

TEST_F(ResMgrTest, BundlesLoadOnceAndATamperedDownloadIsNotUsed) {
    // Packed bundle: entry hero.bin points at a packed template. The packed folder is the test's
    // own, not the source tree's assets.
    AppMgr::Instance->SetInnerResPath((dir / "packed").string());
    auto packed = dir / "packed" / "AbPrefab" / AssetBundlePackage::Utility::GetPlatformName();
    std::filesystem::create_directories(packed);
    // A bundle is JSON text from entry name to template path. The temporary stream closes at the
    // end of the statement, so the file is complete before anything reads it.
    std::ofstream(packed / "test_heroes") << R"({"hero.bin":"Prefabs/Coin","gem.bin":"Prefabs/Gem"})";
    // A downloaded copy whose digest does not match the packed list.
    auto external = dir / "Wexa" / "AbPrefab" / "linux";
    std::filesystem::create_directories(external);
    // The download maps hero to Gem where the packed copy says Coin, so the resulting templatePath
    // tells which of the two files was read.
    std::ofstream(external / "test_heroes") << R"({"hero.bin":"Prefabs/Gem"})";
    mgr->LoadAbVer("hero|.bin|test_heroes\ngem|.bin|test_heroes\n");
    mgr->LoadBundleDigests("test_heroes|00000000000000000000000000000000\n");
    std::vector<engine::AssetPtr> h, g;
    mgr->Load("hero", Listener(h), std::nullopt, false, false);
    mgr->Load("gem", Listener(g), std::nullopt, false, false);
    EXPECT_EQ(mgr->WaitingCount(), 1u);  // one bundle load for both
    Frames(3);
    ASSERT_EQ(h.size(), 1u);
    ASSERT_EQ(g.size(), 1u);
    ASSERT_TRUE(h[0]);
    EXPECT_EQ(h[0]->templatePath, "Prefabs/Coin");  // the packed copy, not the tampered one
    EXPECT_EQ(g[0]->templatePath, "Prefabs/Gem");

    // The same download listed with its true digest is used in place of the packed copy.
    mgr->DeleteAsset("hero");
    // The digest is taken from the download itself and replaces the one listed earlier for this
    // bundle. The DeleteAsset call before it matters too: with hero still cached, Load would
    // return the old Coin result without looking at any bundle.
    mgr->LoadBundleDigests("test_heroes|" +
                           AssetBundlePackage::Utility::Md5file((external / "test_heroes").string()) + "\n");
    h.clear();
    mgr->Load("hero", Listener(h), std::nullopt, false, false);
    Frames(3);
    ASSERT_EQ(h.size(), 1u);
    ASSERT_TRUE(h[0]);
    EXPECT_EQ(h[0]->templatePath, "Prefabs/Gem");
}

// Checks the digest of "abc" against the well-known MD5 value, in lower-case hex. A file that
// cannot be opened gives an empty result instead of an exception.
TEST(AssetBundleUtility, Md5OfAFile) {
    testing_support::TempDir tmp;
    const auto p = tmp.path / "md5-test.txt";
    std::ofstream(p) << "abc";
    EXPECT_EQ(AssetBundlePackage::Utility::Md5file(p.string()), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(AssetBundlePackage::Utility::Md5file("/nonexistent/x"), "");
}

TEST(ResMgrBundle, EntriesOfAnotherTypeGiveNoPathInsteadOfThrowing) {
    // json::value threw on a "path" or "type" that was no text, out of the loader's callback.
    struct Case {
        const char* bundle;
        const char* path;
        engine::AssetType type;
    } cases[] = {
        {R"({"a": "Sounds/x.wav"})", "Sounds/x.wav", engine::AssetType::Template},
        {R"({"a": {"path": "Sounds/x.wav", "type": "audio"}})", "Sounds/x.wav", engine::AssetType::AudioClip},
        {R"({"a": {"path": 5, "type": "audio"}})", "", engine::AssetType::Template},
        {R"({"a": {"path": "Sounds/x.wav", "type": 7}})", "Sounds/x.wav", engine::AssetType::Template},
        {R"({"a": [1, 2]})", "", engine::AssetType::Template},
        {R"({"b": "elsewhere"})", "", engine::AssetType::Template},
        {R"([1, 2])", "", engine::AssetType::Template},
    };
    // A bad path and a bad type are treated differently. Path 5 with type "audio" gives no path
    // and leaves the type at Template, while a good path with type 7 still gives the path, with
    // Template as its type.
    for (auto& c : cases) {
        engine::AssetType type = engine::AssetType::Template;
        EXPECT_EQ(ResMgr::BundlePath(nlohmann::json::parse(c.bundle), "a", type), c.path) << c.bundle;
        EXPECT_EQ(type, c.type) << c.bundle;
    }
}
