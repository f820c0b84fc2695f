/*
 * Checks the helpers that parse XML and read text, numbers, elements and grid rows out of the
 * tree. Most tests parse a small inline document and query its nodes. A recurring point is that a
 * missing child or attribute gives nullopt, while one that is present but empty gives an empty
 * string or 0.
 */
#include "platform/xml/Xml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pelloria::platform {
namespace {

using testing::ElementsAre;

// Moves the tree out of the parse result. Nodes are mere handles into the document, so a test must
// keep the returned document while it uses them.
pugi::xml_document parsed(std::string_view text) {
  xml::ParseResult result = xml::parse(text);
  EXPECT_TRUE(result.ok()) << result.error;
  return std::move(*result.document);
}

TEST(XmlParse, ReportsWhereTheTextIsBroken) {
  // The closing tag on the third line does not match its opening one. The column is left out of
  // the expected text.
  xml::ParseResult result = xml::parse("<data>\n  <Levels>\n    <Level></Levle>\n</data>");
  EXPECT_FALSE(result.ok());
  EXPECT_THAT(result.error, testing::HasSubstr("line 3, column"));
  EXPECT_FALSE(xml::parse("").ok());
  EXPECT_FALSE(xml::parse("no markup").ok());
}

TEST(XmlText, TrimsEachTextNodeAndKeepsInnerLines) {
  auto doc = parsed(
      "<l><_gLayout type=\"GridArray\">\n\t\t###\n\t\t#.#\n\t</_gLayout>"
      "<empty></empty><closed/><spaced>   </spaced><cdata><![CDATA[ x ]]></cdata>"
      "<entity> a &amp; b </entity><commented>1<!-- note -->2</commented></l>");
  pugi::xml_node level = doc.first_child();
  // Trimming touches the two ends only, so the tabs before the second row survive.
  EXPECT_EQ(xml::childText(level, "_gLayout"), "###\n\t\t#.#");
  EXPECT_EQ(xml::childText(level, "empty"), "");
  EXPECT_EQ(xml::childText(level, "closed"), "");
  EXPECT_EQ(xml::childText(level, "spaced"), "");
  EXPECT_EQ(xml::childText(level, "cdata"), "x");
  EXPECT_EQ(xml::childText(level, "entity"), "a & b");
  // The comment splits this text into two nodes, which are trimmed and then joined.
  EXPECT_EQ(xml::childText(level, "commented"), "12");
  EXPECT_EQ(xml::childText(level, "absent"), std::nullopt);
}

TEST(XmlText, ChildAndAttributeValuesDistinguishAbsentFromEmpty) {
  auto doc = parsed(
      "<Level><_nMovesAllowed> 25 </_nMovesAllowed><FUELevelID/><_nScore>1.5e3</_nScore>"
      "<t col=\"-1\" color=\"\" size=\" 2.9 \" generation=\"zz\"/></Level>");
  pugi::xml_node level = doc.first_child();
  EXPECT_EQ(xml::childInt(level, "_nMovesAllowed"), 25);
  EXPECT_EQ(xml::childInt(level, "FUELevelID"), 0);
  EXPECT_EQ(xml::childInt(level, "_nMatchSize"), std::nullopt);
  EXPECT_EQ(xml::childNumber(level, "_nScore"), 1500.0);

  pugi::xml_node tile = level.child("t");
  EXPECT_EQ(xml::attributeInt(tile, "col"), -1);
  EXPECT_EQ(xml::attributeInt(tile, "color"), 0);
  EXPECT_EQ(xml::attributeInt(tile, "size"), 2);
  // Text that is no number reads as 0, the same as empty text, so only nullopt tells a caller that
  // the attribute is missing.
  EXPECT_EQ(xml::attributeInt(tile, "generation"), 0);
  EXPECT_EQ(xml::attributeInt(tile, "row"), std::nullopt);
  EXPECT_EQ(xml::attributeText(tile, "color"), "");
  EXPECT_EQ(xml::attributeNumber(tile, "size"), 2.9);
}

TEST(XmlElements, CountsPositionsAmongElementsOnly) {
  auto doc = parsed(
      "<?xml version=\"1.0\"?><!-- key --><data><!-- a --><Levels><Level>0</Level>text<?pi x?>"
      "<Other>1</Other></Levels><Bonus/></data>");
  pugi::xml_node root = doc.document_element();
  EXPECT_STREQ(root.name(), "data");
  // Levels has position 0 and Bonus position 1, as the comment before them takes no place. Past
  // the last element comes a null node, which tests as false.
  EXPECT_STREQ(xml::elementAt(root, 1).name(), "Bonus");
  EXPECT_FALSE(xml::elementAt(root, 2));
  pugi::xml_node levels = xml::elementAt(root, 0);
  // The loose text and the processing instruction between Level and Other are not counted.
  ASSERT_EQ(xml::elements(levels).size(), 2u);
  EXPECT_EQ(xml::text(xml::elementAt(levels, 1)), "1");
}

TEST(XmlGridLines, DeletesTabsAndCarriageReturnsAndSplitsAtLineFeeds) {
  // Tabs go but spaces stay, so the last row keeps its leading blank.
  EXPECT_THAT(xml::gridLines("#.#\r\n\t\t.=1\n\t ,"), ElementsAre("#.#", ".=1", " ,"));
  // Empty rows are kept, including the one after a final line feed, so the row count is one more
  // than the number of line feeds.
  EXPECT_THAT(xml::gridLines("ab\n\nc\n"), ElementsAre("ab", "", "c", ""));
  EXPECT_THAT(xml::gridLines(""), ElementsAre(""));
}

}  // namespace
}  // namespace pelloria::platform
