/*
 * Exercises the online UI (chat, connection manager, leaderboard rows, lobby) through its public
 * members, with no service connected. SetUp builds the play-screen overlay first, because the
 * online screens are built around its chat. Picture requests go to a recorder that keeps each
 * address and completion callback, so a case decides when, in what order and with what result a
 * download ends. Log lines collect in one vector that cases compare whole, so an unexpected line
 * fails a case just as a missing one does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/ui/online/RecordingPictures.h"
#include "ui/PanelUI.h"
#include "ui/online/ButtonLeaderboardPvP.h"
#include "ui/online/ChatManager.h"
#include "ui/online/GameSparkManager.h"
#include "ui/online/LobbyController.h"
#include "ui/online/OnlineArt.h"
#include "ui/online/OnlineScreens.h"
#include "ui/online/PanelPvP.h"
#include "ui/online/PvPOverlay.h"

namespace {

// The online canvas and a play-screen canvas carrying the PvP overlay, built by the game's own
// builders in a bare scene; the log is captured.
class OnlineHooksTest : public testing::Test {
protected:
    // Must stay above hud: members are initialised in declaration order, and hud is created in
    // this engine's scene.
    engine::Engine engine;
    engine::GameObject& hud = engine.scene().CreateObject("hud");
    PvPOverlay* overlay = nullptr;
    OnlineScreens* screens = nullptr;
    // Not owned here: SetUp moves the recorder into the engine, and this pointer only watches it.
    ws_test::RecordingPictures* pictures = nullptr;
    std::vector<std::string> lines;

    void SetUp() override {
        hud.AddComponent<engine::Canvas>();
        hud.AddComponent<engine::EventSystem>();
        overlay = &PvPOverlay::Build(hud);
        screens = &OnlineScreens::Build(engine.scene(), overlay->chat);
        auto recording = std::make_unique<ws_test::RecordingPictures>();
        // Taken before the move below, which leaves the unique_ptr empty.
        pictures = recording.get();
        engine.SetPictures(std::move(recording));
        engine::Log::SetQuiet(true);
        // The singletons' own lines (the sound manager made for a click cue) are not the hooks'.
        engine::Log::SetListener([this](engine::Log::Level, std::string_view line, const auto*) {
            // The line arrives as a view, so the vector stores its own copy to compare after the
            // callback has returned.
            if (!line.starts_with("Singleton<")) lines.emplace_back(line);
        });
    }
    // The log is shared by the whole process and its listener captures this fixture. Left in
    // place, it would write into a destroyed vector at the next logged line, including lines from
    // the engine's own destruction.
    void TearDown() override {
        engine::Log::SetListener({});
        engine::Log::SetQuiet(false);
    }
    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) engine.Tick();
    }
    // The overlay is switched on and given one frame before the chat is handed out, so cases start
    // from the state it has on a running play screen.
    ChatManager& Chat() {
        overlay->gameObject().SetActive(true);
        Tick();
        return *overlay->chat;
    }
    std::string Label(ChatManager& chat) {
        return chat.chatToogleBttn->gameObject().GetComponentInChildren<engine::Text>(true)->text();
    }
    // Finds a row by its position among the children of the scroll content, not by name, so the
    // index follows the order in the hierarchy.
    ButtonLeaderboardPvP& Row(int i) {
        auto* content = screens->panelPvP->scrollRect->content();
        return *content->transform().children().at(static_cast<size_t>(i))->gameObject()
                    .GetComponent<ButtonLeaderboardPvP>();
    }
};

// A press has to move three things together: the open flag, the window's active state and the
// button's label. The log text stays empty because toggling adds no entry.
TEST_F(OnlineHooksTest, TheChatOpensAndTwoTogglesCloseItAgainWithItsLabel) {
    ChatManager& chat = Chat();
    EXPECT_FALSE(chat.chatWindow->activeSelf());
    EXPECT_EQ(Label(chat), "Start Chat");
    chat.chatToogleBttn->InvokeOnClick();
    EXPECT_TRUE(chat.chatWindowOpen());
    EXPECT_TRUE(chat.chatWindow->activeSelf());
    EXPECT_EQ(Label(chat), "End Chat");
    chat.chatToogleBttn->InvokeOnClick();
    EXPECT_FALSE(chat.chatWindowOpen());
    EXPECT_FALSE(chat.chatWindow->activeSelf());
    EXPECT_EQ(Label(chat), "Start Chat");
    EXPECT_EQ(chat.chatLogOutput->text(), "");
}

TEST_F(OnlineHooksTest, TheChatLogKeepsTheNewestEntriesInRichText) {
    ChatManager& chat = Chat();
    ASSERT_EQ(chat.elementsInChatLog, 7);
    chat.UpdateChatLog("Ace", "gg", "12:01");
    EXPECT_EQ(chat.chatLogOutput->text(), "<b>Ace</b>\n<color=black>gg</color>\n<i>12:01</i>\n");
    EXPECT_TRUE(chat.chatLogOutput->richText());

    std::string expected;
    // Eight messages against a cap of seven leave numbers 2 to 8, oldest first, so the expected
    // text starts at 2.
    for (int i = 2; i <= 8; ++i) {
        const std::string n = std::to_string(i);
        expected += "<b>P" + n + "</b>\n<color=black>m" + n + "</color>\n<i>d" + n + "</i>\n";
    }
    // Removes Ace's entry so that counting starts from zero; otherwise the seventh message would
    // already push one out.
    chat.chatLog.clear();
    for (int i = 1; i <= 8; ++i) {
        const std::string n = std::to_string(i);
        chat.UpdateChatLog("P" + n, "m" + n, "d" + n);
    }
    EXPECT_EQ(chat.chatLog.size(), 7u);
    EXPECT_EQ(chat.chatLogOutput->text(), expected) << "the eighth pushes the first out";

    struct Case {
        int cap;
        size_t kept;
    };
    // The cap is lowered while the log is filled. With cap 1 the seven entries become eight and
    // then one, so trimming has to repeat rather than drop a single entry. A cap of -3 has to act
    // like 0; compared as an unsigned size it would be huge and keep the entry.
    for (Case c : {Case{1, 1}, Case{0, 0}, Case{-3, 0}}) {
        chat.elementsInChatLog = c.cap;
        chat.UpdateChatLog("Z", "last", "now");
        EXPECT_EQ(chat.chatLog.size(), c.kept) << "cap " << c.cap;
    }
    EXPECT_EQ(chat.chatLogOutput->text(), "");
}

TEST_F(OnlineHooksTest, TheConnectionManagerWritesItsLinesAndHidesWhatNoLoginShows) {
    GameSparkManager& manager = *screens->manager;
    EXPECT_EQ(GameSparkManager::Instance, &manager);
    EXPECT_FALSE(manager.goInfo->activeSelf());
    EXPECT_EQ(manager.chatManager, overlay->chat);
    EXPECT_EQ(overlay->chat->transform().localScale().x, 0.0f) << "the chat waits folded for a match";
    EXPECT_EQ(manager.btnLogin->listenerCount(), 2u);  // the click cue and the login hook
    EXPECT_EQ(manager.btnLogin1->listenerCount(), 2u);

    // Peer 3 joins and leaves, then peer 12 joins: a disconnection sets the flag, and a connection
    // from a different peer clears it again.
    manager.FindPlayers();
    manager.OnPlayerConnectedToGame(3);
    EXPECT_FALSE(manager.disconect);
    manager.OnPlayerDisconnected(3);
    EXPECT_TRUE(manager.disconect);
    manager.OnPlayerConnectedToGame(12);
    EXPECT_FALSE(manager.disconect);
    manager.OnRTReady(false);
    manager.OnRTReady(true);
    // The flag means shown, not hidden: passing true logs "Is game shown: True".
    manager.OnHideGame(true);
    manager.OnHideGame(false);
    manager.CallFBLogin();
    manager.GetTokenUser(std::string("token"));
    manager.StartNewRTSession(RTSessionInfo{});
    manager.SendLevelBullet(4);
    // Twelve calls give seven lines in call order. OnRTReady(false), the login, the token, the new
    // session and the bullet level write nothing.
    EXPECT_EQ(lines, (std::vector<std::string>{"GSM| Attempting Matchmaking...", "GSM| Player 3 Connected",
                                               "GSM| Player 3 Disconnected", "GSM| Player 12 Connected",
                                               "GSM| RT Session Connected...", "Is game shown: True",
                                               "Is game shown: False"}));
}

TEST_F(OnlineHooksTest, ThePictureAddressEscapesTheIdAndRefusesInsaneOnes) {
    const std::string endpoint(ButtonLeaderboardPvP::kPictureEndpoint);
    const std::string path(ButtonLeaderboardPvP::kPicturePath);
    struct Case {
        std::string id;
        std::optional<std::string> address;  // nothing: no request
    };
    // Reserved characters are escaped byte by byte, so "../x?y#z" becomes "..%2Fx%3Fy%23z" and
    // stays one path segment, and the two UTF-8 bytes of the accented letter become %C3%A9. An id
    // of 64 bytes passes and one of 65 is refused, as are empty ids and control characters. A lone
    // "." or ".." is refused because escaping leaves dots alone and a URL parser would resolve
    // them as path steps. The NUL case passes its length explicitly, since a plain C string would
    // end at the NUL.
    const std::vector<Case> cases = {
        {"10203040", "https://graph.facebook.com/10203040/picture?width=100&height=100"},
        {"../x?y#z", endpoint + "..%2Fx%3Fy%23z" + path},
        {"a@evil.example/", endpoint + "a%40evil.example%2F" + path},
        {"100%", endpoint + "100%25" + path},
        {"p\xc3\xa9", endpoint + "p%C3%A9" + path},
        {std::string(64, '9'), endpoint + std::string(64, '9') + path},
        {std::string(65, '9'), std::nullopt},
        {"", std::nullopt},
        {"12\n34", std::nullopt},
        {"12\r", std::nullopt},
        {std::string("1\0" "2", 3), std::nullopt},
        {"x\x7f", std::nullopt},
        {".", std::nullopt},
        {"..", std::nullopt},
    };
    // A failure prints the id's length instead of the id, which may hold control characters.
    for (const Case& c : cases)
        EXPECT_EQ(ButtonLeaderboardPvP::PictureAddress(endpoint, c.id), c.address) << c.id.size() << " bytes";
    // Simply joined, this endpoint and id would give the host "pictures.example7".
    EXPECT_EQ(ButtonLeaderboardPvP::PictureAddress("https://pictures.example", "7"),
              "https://pictures.example/7" + path)
        << "an endpoint without its slash still keeps the id out of the host";
}

// One row takes six entries in turn, so each SetInfo also has to clear what the entry before it
// left behind.
TEST_F(OnlineHooksTest, ARowShowsItsEntryAndThePictureOnlyForTheIdItAskedFor) {
    ButtonLeaderboardPvP& row = Row(0);
    InfoLeaderboard info;
    info.displayName = "<b>Ace</b>";
    info.fbID = "42";
    info.isOnline = true;
    info.score = 1250;
    info.rank = 3;
    row.SetInfo(info);
    EXPECT_EQ(row.txtRank->text(), "#3");
    EXPECT_EQ(row.txtScore->text(), "1250");
    EXPECT_EQ(row.txtUserName->text(), "<b>Ace</b>");
    EXPECT_FALSE(row.txtUserName->richText()) << "a name from outside is never read as markup";
    EXPECT_TRUE(row.txtOnline->gameObject().activeSelf());
    ASSERT_EQ(pictures->addresses, (std::vector<std::string>{
                                       "https://graph.facebook.com/42/picture?width=100&height=100"}));
    EXPECT_EQ(row.img->sprite(), OnlineArt::kAvatar) << "the stand-in while it downloads";

    // Completes the first download by hand. The row still shows id 42, so it takes the picture and
    // keeps the bitmap in its own info.
    pictures->pending[0](engine::Bitmap(100, 100, engine::Color::Hex(0xff0000)));
    EXPECT_TRUE(row.pictureShown());
    ASSERT_TRUE(row.info.avatar);
    EXPECT_EQ(row.info.avatar->width, 100);

    // A new entry without an id: no request, and the last player's face is gone.
    info.fbID.clear();
    info.isOnline = false;
    row.SetInfo(info);
    EXPECT_EQ(pictures->addresses.size(), 1u);
    EXPECT_FALSE(row.pictureShown());
    EXPECT_EQ(row.img->sprite(), OnlineArt::kAvatar);
    EXPECT_FALSE(row.txtOnline->gameObject().activeSelf());

    // An answer that comes after the row moved on to another player is dropped.
    info.fbID = "7";
    row.SetInfo(info);
    info.fbID = "8";
    row.SetInfo(info);
    // The requests so far are for 42, 7 and 8, as the entry without an id made none. So pending[1]
    // answers for 7, which the row has left, and pending[2] for 8, which it still shows.
    ASSERT_EQ(pictures->pending.size(), 3u);
    pictures->pending[1](engine::Bitmap(100, 100, engine::Color::White()));
    EXPECT_FALSE(row.pictureShown());
    pictures->pending[2](std::nullopt);
    EXPECT_EQ(row.img->sprite(), OnlineArt::kAvatar) << "a failed download keeps the stand-in";

    // A hostile id reaches the request escaped, or not at all.
    info.fbID = "../x?y#z";
    row.SetInfo(info);
    EXPECT_EQ(pictures->addresses.back(), "https://graph.facebook.com/..%2Fx%3Fy%23z/picture?width=100&height=100");
    lines.clear();
    info.fbID = "1\nHost: evil";
    row.SetInfo(info);
    // Still four requests: 42, 7, 8 and the escaped id. The id with the line break adds only a log
    // line.
    EXPECT_EQ(pictures->addresses.size(), 4u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find('\n'), std::string::npos) << "the refused id is not written to the log";
}

TEST_F(OnlineHooksTest, AnAnswerAfterTheRowIsGoneTouchesNothing) {
    InfoLeaderboard info;
    info.fbID = "42";
    Row(1).SetInfo(info);
    ASSERT_EQ(pictures->pending.size(), 1u);
    // Copies the callback so that it can be called after its row has been destroyed.
    engine::PictureDownloader::Done late = pictures->pending[0];
    engine.scene().Destroy(Row(1).gameObject());
    // Gives the scene a frame to carry out the removal before the answer arrives.
    Tick();
    late(engine::Bitmap(100, 100, engine::Color::White()));  // under the sanitizer: no use after free
}

TEST_F(OnlineHooksTest, TheLeaderboardOpensWithItsViewHiddenAndBothListsHideEveryRow) {
    PanelPvP& board = *screens->panelPvP;
    screens->leaderboard->Show();
    EXPECT_FALSE(board.scrollRect->gameObject().activeSelf());
    board.scrollRect->gameObject().SetActive(true);  // a service would show it
    // Makes at least this row visible, so that hiding the rows has something to change.
    Row(4).gameObject().SetActive(true);

    board.ShowLeaderboardGlobal();
    ASSERT_EQ(board.listBtn.size(), static_cast<size_t>(OnlineScreens::kLeaderboardRows));
    // The list has to hold the very row objects of the scroll content, in the same order.
    for (int i = 0; i < OnlineScreens::kLeaderboardRows; ++i) {
        EXPECT_EQ(board.listBtn[static_cast<size_t>(i)], &Row(i));
        EXPECT_FALSE(Row(i).gameObject().activeSelf()) << i;
    }
    board.ShowLeaderboardSocial();
    // The second list call has to reuse the rows found by the first; appending them again would
    // double the size.
    EXPECT_EQ(board.listBtn.size(), static_cast<size_t>(OnlineScreens::kLeaderboardRows)) << "listed once";
    // The view was switched on above, so this reopening shows that hiding happens at each Show and
    // not just the first.
    screens->leaderboard->Hide();
    screens->leaderboard->Show();
    EXPECT_FALSE(board.scrollRect->gameObject().activeSelf()) << "hidden each time it opens";
    EXPECT_TRUE(pictures->addresses.empty());
}

TEST_F(OnlineHooksTest, ALobbyStartHandsAnEmptySessionOnAndChangesNothing) {
    RTSessionInfo empty;
    EXPECT_TRUE(empty.GetPlayerList().empty());
    EXPECT_EQ(empty.GetPortID(), 0);
    RTSessionInfo::RTPlayer player("Ace", "p1", 2);
    EXPECT_FALSE(player.isOnline);
    LobbyController::PendingMatchDetails details;
    EXPECT_TRUE(details.pendingMatchPlayers.empty());
    // Checked further down: the log is still empty after this call and the start press.
    details.Print();

    screens->lobby->Show();
    const std::string before = screens->lobbyController->matchDetails->text();
    screens->lobbyController->btnStartGame->InvokeOnClick();
    EXPECT_EQ(screens->lobbyController->matchDetails->text(), before);
    EXPECT_TRUE(screens->lobby->gameObject().activeSelf());
    EXPECT_TRUE(lines.empty());
    // Leads to the same log line as the manager's FindPlayers. Comparing the whole log also shows
    // that nothing earlier in this case wrote to it.
    screens->lobbyController->btnMatch->InvokeOnClick();
    EXPECT_EQ(lines, (std::vector<std::string>{"GSM| Attempting Matchmaking..."}));
}

}  // namespace
