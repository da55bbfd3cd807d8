/*
 * Checks how progress is read, written and changed, and the text codec. Read turns XML into a
 * Root, ignoring what it does not know but throwing SaveReadError for missing records or bad
 * values. It reports the sound and music switches through Info::AudioSink as it meets them. Write
 * must reproduce the built-in file exactly, so a change to the layout has to be made in both
 * places.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "core/SaveDataXml.h"
#include "core/TextCodec.h"

namespace {

// Returns the whole file as text. A file that cannot be opened gives an empty string, which Read
// then refuses as not well-formed.
std::string BuiltInData() {
    std::ifstream in(std::string(WS_ASSETS_DIR) + "/Data.xml");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Holds an extra attribute, an unknown element and lower-case sound and music attributes, none of
// which may upset reading. The Sound element is left out on purpose.
const char* kDocument = R"(<?xml version="1.0" encoding="utf-8"?>
<Root xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <Challenge high_score="120" current_level="4" max_level="5" extra="1" />
  <Infinity high_score="77" />
  <Unknown><Nested/></Unknown>
  <Players>
    <Player id="1" level_damager="2" damager="10" level_unlock="0" state="1" coin="0" />
    <Player id="2" level_damager="3" damager="14" level_unlock="5" state="0" coin="2500" />
    <Player id="3" level_damager="4" damager="18" level_unlock="12" state="0" coin="6000" />
  </Players>
  <Info select="2" coin="345" sound="true" music="true">
    <Music>true</Music>
  </Info>
</Root>)";

TEST(SaveDataTest, ReadsTolerantlyAndAppliesTheSwitchesWhileReading) {
    std::vector<std::pair<std::string, bool>> told;
    Info::AudioSink() = [&](const std::string& kind, bool v) { told.emplace_back(kind, v); };
    Root root = save_xml::Read(kDocument, "Data.xml");
    // The sink refers to the local vector, so it must be cleared before the test returns.
    Info::AudioSink() = nullptr;
    EXPECT_EQ(root.Challenge->high_score, 120);
    EXPECT_EQ(root.Challenge->max_level, 5);
    EXPECT_EQ(root.Infinity->high_score, 77);
    ASSERT_EQ(root.Players.size(), 3u);
    EXPECT_EQ(root.Players[2].coin, 6000);
    EXPECT_EQ(root.Info->select, 2);
    EXPECT_EQ(root.Info->coin, 345);
    // No <Sound> element: sound stays off and the sound manager is never told; the lower-case
    // attributes are not the switches.
    EXPECT_FALSE(root.Info->Sound());
    EXPECT_TRUE(root.Info->Music());
    EXPECT_EQ(told, (std::vector<std::pair<std::string, bool>>{{"music", true}}));
}

TEST(SaveDataTest, WritesTheExactLayoutAndReadsItBack) {
    Root root = save_xml::Read(BuiltInData(), "Data");
    std::string written = save_xml::Write(root);
    EXPECT_EQ(written, BuiltInData()) << "the built-in defaults are written in the saved layout";
    // Reading and writing again changes nothing, so repeated saves do not drift.
    EXPECT_EQ(save_xml::Write(save_xml::Read(written, "Data.xml")), written);
    // The switches are saved as child elements and not as attributes.
    EXPECT_EQ(written.find("sound="), std::string::npos);
}

TEST(SaveDataTest, BuiltInDefaultsMeetWhatTheGameNeeds) {
    Root root = save_xml::Read(BuiltInData(), "Data");
    ASSERT_EQ(root.Players.size(), 3u);
    // Only the first ship is owned at the start; the later ones rise in both price and unlock
    // level.
    EXPECT_EQ(root.Players[0].state, 1);
    EXPECT_NE(root.Players[1].state, 1);
    EXPECT_NE(root.Players[2].state, 1);
    EXPECT_GT(root.Players[2].coin, root.Players[1].coin);
    EXPECT_GT(root.Players[2].level_unlock, root.Players[1].level_unlock);
    EXPECT_TRUE(root.Info->Sound());
    EXPECT_TRUE(root.Info->Music());
    // The selection is zero-based over the three ships, hence 0 to 2.
    EXPECT_GE(root.Info->select, 0);
    EXPECT_LE(root.Info->select, 2);
}

TEST(SaveDataTest, RefusesUnreadableDocumentsNamingTheFileAndFault) {
    struct Case {
        const char* text;
        // A piece of the expected message; the rest of the wording is free to change.
        const char* fault;
    } cases[] = {
        {"", "not well-formed"},
        {"<Root><Challenge></Root>", "not well-formed"},
        {"<Other/>", "no <Root> element"},
        {"<Root><Infinity/><Players/><Info/></Root>", "<Challenge> record is missing"},
        {"<Root><Challenge/><Infinity/><Info/></Root>", "<Players> record is missing"},
        {"<Root><Challenge/><Infinity/><Players><Player/></Players><Info/></Root>", "holds 1 ships"},
        {"<Root><Challenge high_score=\"lots\"/><Infinity/><Players><Player/><Player/><Player/>"
         "</Players><Info/></Root>",
         "\"high_score\" of <Challenge> is not an integer"},
        {"<Root><Challenge/><Infinity/><Players><Player/><Player/><Player/></Players>"
         "<Info><Sound>yes</Sound></Info></Root>",
         "<Sound> must be \"true\" or \"false\""},
    };
    for (const Case& c : cases) {
        try {
            save_xml::Read(c.text, "/saves/Data.xml");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const SaveReadError& e) {
            std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, so the file
            // name must lead the message.
            EXPECT_EQ(message.rfind("/saves/Data.xml: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
    }
}

TEST(SaveDataTest, RecordOperations) {
    Root root = save_xml::Read(kDocument, "Data.xml");
    EXPECT_EQ(root.GetHighScoreChallenge(), "Hi-score\n120");
    EXPECT_EQ(root.GetCurrentLevelChallenge(), "Current\n4");
    EXPECT_EQ(root.GetHighScoreInfinity(), "Hi-score 77");
    // The record only rises: 3 leaves it at 5, while 9 replaces it.
    root.CheckMaxLevel(3);
    EXPECT_EQ(root.Challenge->max_level, 5);
    root.CheckMaxLevel(9);
    EXPECT_EQ(root.Challenge->max_level, 9);
    // UnLock takes a zero-based index, so 1 is the ship with id 2. It charges the price without
    // comparing it with the purse: 345 - 2500 gives -2155.
    root.UnLock(1);
    EXPECT_EQ(root.Info->coin, 345 - 2500);
    EXPECT_EQ(root.Players[1].state, 1);
}

TEST(TextCodecTest, Base64OverUtf16LittleEndian) {
    // One letter becomes two bytes in UTF-16, hence four characters with one padding sign; "Hi"
    // becomes four bytes and eight characters.
    EXPECT_EQ(EncodeTo64("A"), "QQA=");
    EXPECT_EQ(EncodeTo64("Hi"), "SABpAA==");
    EXPECT_EQ(EncodeTo64(""), "");
    // Covers plain ASCII, an accented letter and a character that needs a surrogate pair in
    // UTF-16.
    for (std::string text : {"Wingstorm", "caf\xc3\xa9", "\xf0\x9f\x9a\x80 go"})
        EXPECT_EQ(DecodeFrom64(EncodeTo64(text)), text);
    // Three characters are not a whole Base64 group, and the asterisk in the next case is outside
    // the alphabet.
    EXPECT_THROW(DecodeFrom64("QQA"), std::invalid_argument);
    EXPECT_THROW(DecodeFrom64("Q*A="), std::invalid_argument);
}

}  // namespace
