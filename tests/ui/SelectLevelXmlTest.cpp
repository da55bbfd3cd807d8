/*
 * Checks the level map's default content, its XML text and the errors for input that cannot be
 * accepted. The default content is the starting point of the three tests: it is counted, written
 * and read back, or cut short to make a faulty document.
 */
#include <gtest/gtest.h>

#include "ui/SelectLevelXml.h"

namespace {

TEST(SelectLevelXmlTest, DefaultContentHasSixtyLevelsWithOnlyTheFirstOpen) {
    SelectLevel::Root root = SelectLevel::Root::DefaultContent();
    ASSERT_EQ(root.Maps.size(), 6u);
    // expectedId is not reset between worlds, so ids must run on from 1 without a gap or repeat.
    int count = 0, enabled = 0, open = 0, expectedId = 1;
    for (size_t w = 0; w < root.Maps.size(); ++w) {
        EXPECT_EQ(root.Maps[w].Id, static_cast<int>(w) + 1);
        for (const auto& level : root.Maps[w].Level) {
            EXPECT_EQ(level.Id, expectedId++);
            ++count;
            enabled += level.Enable;
            open += level.IsOpen;
        }
    }
    EXPECT_EQ(count, 60);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(open, 1);
    // World 2 starting at 8 means that world 1 holds seven levels.
    EXPECT_EQ(root.Maps[1].Level.front().Id, 8);
    EXPECT_EQ(root.Maps[5].Name, "DESERT ISLAND");
    EXPECT_EQ(root.CurrentMap, 1);
    EXPECT_EQ(root.CurrentLevel, 1);
}

TEST(SelectLevelXmlTest, WritesTheFixedLayoutAndReadsItBack) {
    SelectLevel::Root root = SelectLevel::Root::DefaultContent();
    root.Maps[0].Level[2].Stars = 3;
    root.Maps[0].Level[2].Score = 940;
    std::string text = map_xml::Write(root);
    EXPECT_NE(text.find("<Root current_map=\"1\" current_level=\"1\">"), std::string::npos);
    EXPECT_NE(text.find("<Map id=\"1\" name=\"FOREST\">"), std::string::npos);
    EXPECT_NE(text.find("<Level id=\"3\">\n          <IsOpen>false</IsOpen>\n          "
                        "<Enable>false</Enable>\n          <Stars>3</Stars>\n          "
                        "<Score>940</Score>"),
              std::string::npos)
        << text.substr(0, 600);
    SelectLevel::Root back = map_xml::Read(text, "Map.xml");
    // Comparing a second writing spares a check per field: a score of 940 lost in reading would
    // show as different text.
    EXPECT_EQ(map_xml::Write(back), text);
}

TEST(SelectLevelXmlTest, RefusesDocumentsThatWouldLoseProgress) {
    std::string six = map_xml::Write(SelectLevel::Root::DefaultContent());
    // Cuts the text where the sixth world begins and closes the two elements still open, so it
    // stays well-formed and fails on the number of worlds alone.
    std::string five = six.substr(0, six.rfind("<Map id=\"6\"")) + "</Maps></Root>";
    struct Case {
        std::string text;
        const char* fault;
    } cases[] = {
        {"<Root><Maps>", "not well-formed"},
        {"<Root current_map=\"1\"/>", "<Maps> record is missing"},
        {five, "holds 5 worlds"},
        {"<Root><Maps><Map id=\"1\"/></Maps></Root>", "world 1 has no levels"},
    };
    for (const Case& c : cases) {
        try {
            map_xml::Read(c.text, "/saves/Map.xml");
            ADD_FAILURE() << "accepted " << c.text.substr(0, 80);
        } catch (const MapReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
            // A result of 0 means the message starts with the file name passed in.
            EXPECT_EQ(std::string(e.what()).rfind("/saves/Map.xml: ", 0), 0u);
        }
    }
}

}  // namespace
