/*
 * Plays the game's PvP, chat, leaderboard and lobby screens through element paths and checks what
 * they show when no network answers. The fixture runs the main scene inside the test process: a
 * click or typed text goes in, some frames are ticked, then the scene is read back. Two recorders
 * outlast the single steps, the kept log lines and the picture requests, so a check on them covers
 * everything since SetUp. The last test goes another way and hands a console script to
 * ScenarioTest, judging the dumps and the exit code.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/DirectStart.h"
#include "app/MainScene.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/scenarios/ScenarioFixture.h"
#include "tests/ui/online/RecordingPictures.h"
#include "ui/online/ButtonLeaderboardPvP.h"
#include "ui/online/ChatManager.h"
#include "ui/online/GameSparkManager.h"
#include "ui/online/OnlineScreens.h"
#include "ui/online/PanelPvP.h"

namespace {

// The whole main scene, played as a player would through its buttons, drawn offscreen so that a
// run with WS_ART_DIR set leaves pictures of the online screens to look at.
class PvPScenarioTest : public testing::Test {
protected:
    // The log listener and the temporary data folder are in place before the engine is made and
    // the scene loaded, so start-up already logs to the test and finds the test's own folder.
    void SetUp() override {
        engine::Log::SetQuiet(true);
        // Only lines with these two prefixes are kept, so unrelated logging cannot upset the exact
        // comparisons of lines below.
        engine::Log::SetListener([this](engine::Log::Level, std::string_view line, const auto*) {
            if (line.starts_with("GSM|") || line.starts_with("Is game shown")) lines.emplace_back(line);
        });
        engine::DataFolder::Init(data.path());
        engine_ = std::make_unique<engine::Engine>();
        auto recording = std::make_unique<ws_test::RecordingPictures>();
        // Taken before the move, which leaves recording null. This pointer owns nothing.
        pictures = recording.get();
        engine_->SetPictures(std::move(recording));
        target_ = std::make_unique<engine::OffscreenTarget>(720, 1280);
        renderer_ = std::make_unique<engine::SdlRenderer>(target_->renderer());
        engine_->SetViewport(engine::Viewport::Letterbox(720, 1280));
        engine_->SetRenderer(renderer_.get());
        app::RegisterGameScenes(*engine_);
        engine_->LoadScene("Main");
        engine_->Tick();
    }
    // The listener captures this fixture and is set through a static call, so it must be taken off
    // before the fixture dies. The renderer is detached because renderer_, declared last, is
    // destroyed before engine_.
    void TearDown() override {
        engine_->SetRenderer(nullptr);
        engine::Log::SetListener({});
        engine::Log::SetQuiet(false);
    }
    // Sixty ticks count as one second and the fraction is cut off: 0.05 gives 3 ticks, and
    // anything under a sixtieth gives none.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) engine_->Tick();
    }
    // The ticks afterwards let the scene react before the next check. Whether the press had its
    // effect is left to the expectations that follow it.
    void Click(const char* path) {
        engine::EventSystem::current()->Click(path);
        Run(0.05f);
    }
    // False for a path that finds nothing as well as for an object that is there but not active in
    // the hierarchy.
    static bool Shown(const char* path) {
        engine::GameObject* o = engine::EventSystem::FindElement(path);
        return o && o->activeInHierarchy();
    }
    // The marker keeps an absent element apart from an empty text, so a comparison with "" also
    // proves that the element exists. The object at the path must itself carry a Text.
    static std::string TextOf(const char* path) {
        engine::GameObject* o = engine::EventSystem::FindElement(path);
        return o ? o->GetComponent<engine::Text>()->text() : "<missing>";
    }
    // Without WS_ART_DIR nothing is rendered, so the checks of a test must not depend on a picture
    // being taken.
    void Picture(const char* name) {
        const char* dir = std::getenv("WS_ART_DIR");
        if (!dir) return;
        engine_->Render();
        EXPECT_TRUE(engine::WritePng(engine::ReadRenderedPixels(target_->renderer()),
                                     std::string(dir) + "/" + name + ".png"));
    }

    // Members are destroyed from the bottom up: the folder goes last, after the engine, and lines
    // also outlives the engine.
    ws_test::TempFolder data;
    std::vector<std::string> lines;
    ws_test::RecordingPictures* pictures = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::OffscreenTarget> target_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
};

TEST_F(PvPScenarioTest, APvPRunShowsTheOverlayWhoseChatLobbyAndLeaderboardWorkWithoutANetwork) {
    app::StartLevel(ModeGame::Endless, 1, TypeCharacter::Character1);
    Run(1.0f);
    EXPECT_FALSE(Shown("play/pvp")) << "only PvP shows the online overlay";

    app::StartLevel(ModeGame::PvP, 1, TypeCharacter::Character2);
    Run(1.0f);
    ASSERT_TRUE(Shown("play/pvp/badge"));
    EXPECT_FALSE(Shown("play/level")) << "PvP plays like Endless: no level number";
    EXPECT_EQ(TextOf("play/pvp/chat/toggle/label"), "Start Chat");
    EXPECT_FALSE(Shown("play/pvp/chat/window"));
    Picture("pvp_overlay");

    Click("play/pvp/chat/toggle");
    EXPECT_TRUE(Shown("play/pvp/chat/window/log"));
    EXPECT_EQ(TextOf("play/pvp/chat/toggle/label"), "End Chat");
    EXPECT_EQ(engine_->time().timeScale(), 1.0f) << "a match does not stop for the chat";
    Click("play/pvp/chat/window/input");
    // Queued text reaches the field only when frames run, hence the Run before the field is read.
    engine_->input().QueueText("gl hf");
    Run(0.05f);
    // Only the first five characters are compared, so whatever the field shows after the typed
    // text does not matter.
    EXPECT_EQ(TextOf("play/pvp/chat/window/input/text").substr(0, 5), "gl hf");
    Click("play/pvp/chat/window/send");
    EXPECT_EQ(TextOf("play/pvp/chat/window/log/text"), "") << "nothing is sent, nothing is logged";
    // Called directly in place of a message from a rival, to give the picture a line of chat.
    OnlineScreens::Instance()->manager->chatManager->UpdateChatLog("Rival", "gl hf too", "12:00");
    Picture("pvp_chat");
    Click("play/pvp/chat/toggle");
    EXPECT_FALSE(Shown("play/pvp/chat/window"));
    EXPECT_EQ(TextOf("play/pvp/chat/toggle/label"), "Start Chat");

    Click("play/pvp/leaderboard");
    ASSERT_TRUE(Shown("leaderboard/card/global"));
    EXPECT_EQ(engine_->time().timeScale(), 0.0f) << "the leaderboard is a panel: the match waits";
    EXPECT_FALSE(Shown("leaderboard/card/rows"));
    EXPECT_TRUE(Shown("leaderboard/card/empty"));
    Click("leaderboard/card/global");
    Click("leaderboard/card/social");
    PanelPvP& board = *OnlineScreens::Instance()->panelPvP;
    // The rows exist from the start and stay inactive until there is something to fill them with.
    EXPECT_EQ(board.listBtn.size(), static_cast<size_t>(OnlineScreens::kLeaderboardRows));
    for (ButtonLeaderboardPvP* row : board.listBtn) EXPECT_FALSE(row->gameObject().activeSelf());
    Click("leaderboard/card/login");
    Picture("leaderboard");
    Click("leaderboard/card/back");
    EXPECT_FALSE(Shown("leaderboard"));
    EXPECT_EQ(engine_->time().timeScale(), 1.0f);

    Click("play/pvp/lobby");
    ASSERT_TRUE(Shown("lobby/card/start"));
    // Read before the press, so that the comparison after it shows the start button left the text
    // alone.
    const std::string details = TextOf("lobby/card/details/text");
    Click("lobby/card/start");
    EXPECT_TRUE(Shown("lobby/card/start"));
    EXPECT_EQ(TextOf("lobby/card/details/text"), details);
    EXPECT_TRUE(lines.empty()) << "the start button does nothing visible, and logs nothing";
    Click("lobby/card/match");
    // The whole list is compared: this is the one kept line since SetUp, not just the latest.
    EXPECT_EQ(lines, (std::vector<std::string>{"GSM| Attempting Matchmaking..."}));
    Click("lobby/card/login");
    Picture("lobby");
    Click("lobby/card/back");
    EXPECT_FALSE(Shown("lobby"));

    EXPECT_TRUE(pictures->addresses.empty()) << "a PvP run asks the network for nothing";
    EXPECT_EQ(GameManager::Instance->_modeGame, ModeGame::PvP);
}

// Only for looking at: rows as a leaderboard service would fill them, with pictures for some.
TEST_F(PvPScenarioTest, LeaderboardRowsAsAServiceWouldShowThem) {
    if (!std::getenv("WS_ART_DIR")) GTEST_SKIP() << "set WS_ART_DIR to get the picture";
    OnlineScreens::Instance()->OpenLeaderboard();
    Run(0.1f);
    PanelPvP& board = *OnlineScreens::Instance()->panelPvP;
    board.scrollRect->gameObject().SetActive(true);
    const char* names[] = {"SkyAce", "Nova", "<b>Rex</b>", "Mira", "Jet", "Orion"};
    for (int i = 0; i < 6; ++i) {
        // The rows are taken by position, so the content needs at least six children, each with
        // this component.
        auto* row = board.scrollRect->content()->transform().children()[static_cast<size_t>(i)]
                        ->gameObject().GetComponent<ButtonLeaderboardPvP>();
        InfoLeaderboard info;
        info.displayName = names[i];
        // Rows 0, 2 and 4 get the ids 1000, 1002 and 1004, the others none, so both kinds of row
        // are in the picture.
        info.fbID = i % 2 == 0 ? std::to_string(1000 + i) : "";
        info.isOnline = i % 3 == 0;
        info.score = 98000 - i * 7350;
        info.rank = i + 1;
        row->SetInfo(info);
    }
    engine::Bitmap face(100, 100, engine::Color::Hex(0xe8a060));
    for (int y = 20; y < 60; ++y)
        for (int x = 30; x < 70; ++x) face.SetPixel(x, y, engine::Color::Hex(0x5a3010));
    // Answers the first waiting picture request with the drawn face. SetInfo must have run before
    // this, since front() needs a request to be waiting.
    pictures->pending.front()(face);
    Run(0.1f);
    Picture("leaderboard_rows");
}

// The documented paths through the console, as a script would use them.
TEST_F(ScenarioTest, AScriptChatsInAPvPRunAndOpensTheLeaderboard) {
    ASSERT_EQ(Play("mode pvp\n"
                   "wait 1\n"
                   "click play/pvp/chat/toggle\n"
                   "click play/pvp/chat/window/input\n"
                   "type \"gl hf\"\n"
                   "click play/pvp/chat/window/send\n"
                   "click play/pvp/chat/toggle\n"
                   "click play/pvp/leaderboard\n"
                   "click leaderboard/card/global\n"
                   "dump {dir}/board.json\n"
                   "click leaderboard/card/back\n"
                   "dump {dir}/back.json\n"),
              0)
        << Errors();
    // The two dumps stand on either side of the back button: time is stopped in the first and runs
    // again in the second.
    const nlohmann::ordered_json board = Dump("board.json");
    EXPECT_EQ(board["mode"], "PvP");
    EXPECT_EQ(board["panels"], nlohmann::json::parse(R"([{"path": "leaderboard", "state": "PLAY"}])"));
    EXPECT_EQ(board["timeScale"], 0.0);
    const nlohmann::ordered_json back = Dump("back.json");
    EXPECT_EQ(back["panels"], nlohmann::json::array());
    EXPECT_EQ(back["timeScale"], 1.0);

    // The window is closed again, so its send button cannot be pressed.
    EXPECT_EQ(Play("mode pvp\nwait 1\nclick play/pvp/chat/window/send\n"), 1);
}

}  // namespace
