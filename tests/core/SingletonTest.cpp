/*
 * Checks what the per-type instance lookup does when the scene holds no component of the type,
 * exactly one, or two, and what happens to a duplicate manager while autoDestroy is on. Every test
 * gets a fresh engine from the fixture. A log listener copies each line into lines, so the tests
 * can compare messages as well as objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Singleton.h"

namespace {

struct Manager : BaseSingleton<Manager> {
    void Awake() override {
        BaseSingleton<Manager>::Awake();
        awokeWithInstance = Singleton<Manager>::instance() == this;
    }
    bool awokeWithInstance = false;
};

struct Lonely : engine::Component {};

class SingletonTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::SetListener([this](engine::Log::Level, std::string_view line, const engine::GameObject*) {
            lines.emplace_back(line);
        });
    }
    void TearDown() override {
        // The listener captures this, so it has to go before the fixture does; a later log line
        // would otherwise write into a destroyed vector.
        engine::Log::SetListener({});
        engine::Log::SetQuiet(false);
    }
    std::vector<std::string> lines;
    engine::Engine engine;
};

TEST_F(SingletonTest, CreatesANamedHolderWhenNoneExists) {
    Manager* m = Manager::instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().name(), "[Singleton Manager]");
    EXPECT_TRUE(m->gameObject().persistent());
    EXPECT_TRUE(m->gameObject().activeSelf());
    EXPECT_TRUE(m->awokeWithInstance) << "the creation hook runs with the instance already set";
    EXPECT_EQ(lines, (std::vector<std::string>{"Singleton<Manager> created."}));
    EXPECT_EQ(Manager::instance(), m);
}

TEST_F(SingletonTest, FindsTheOneExistingInstanceEvenWhenInactive) {
    engine::GameObject& o = engine.scene().CreateObject("audio");
    o.SetActive(false);
    Lonely& l = o.AddComponent<Lonely>();
    EXPECT_EQ(Singleton<Lonely>::instance(), &l);
    EXPECT_EQ(lines, (std::vector<std::string>{"Singleton<Lonely> found: audio."}));
}

TEST_F(SingletonTest, MoreThanOneIsAnError) {
    engine.scene().CreateObject("a").AddComponent<Lonely>();
    engine.scene().CreateObject("b").AddComponent<Lonely>();
    EXPECT_THROW(Singleton<Lonely>::instance(), Singleton<Lonely>::OperationCanceled);
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(SingletonTest, AutoDestroyRemovesASecondManager) {
    Manager* first = Manager::instance();
    // autoDestroy is static and would carry over into later tests, so it is on only while the
    // duplicate is added.
    Manager::autoDestroy = true;
    Manager& second = engine.scene().CreateObject("extra").AddComponent<Manager>();
    Manager::autoDestroy = false;
    EXPECT_TRUE(second.destroyed());
    EXPECT_EQ(Manager::instance(), first);
}

}  // namespace
