/*
 * Follows SplitTestManager from game start through group assignment to config overrides. The saved
 * record links one start to the next: start() builds a new manager over the fixture's single store
 * and initializes it from that record. Tests then call assignToGroup() with a scripted draw, or
 * runConfigOverrides() on an XML document. They compare the version and group, the raw record, the
 * number of flushes and the captured log.
 */
#include "core/splittest/SplitTestManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include <pugixml.hpp>

#include "CaseName.h"
#include "core/Logger.h"
#include "core/TraceCapture.h"
#include "core/common/ScriptedRandom.h"
#include "core/data/PersistentDataManager.h"
#include "core/splittest/SplitTestData.h"
#include "core/storage/StorageManagerLocalStore.h"
#include "platform/store/FakeLocalStoreProvider.h"

namespace pelloria {
namespace {

// The state before any assignment. Version -1 lies below 0, so even a description without a
// version, which counts as 0, is newer. The text is compared exactly, including the order of the
// keys.
const std::string DEFAULT_RECORD = "{\"currentVersion\":-1,\"currentGroupID\":\"\"}";

std::string logLine(const std::string& text) { return std::string(Logger::PREFIX) + " " + text; }

class SplitTestManagerTest : public ::testing::Test {
 protected:
  std::shared_ptr<platform::FakeLocalStore> store() { return provider.store("PelloriaSO"); }
  // Reads the raw stored value past the manager, so a test sees what was really written.
  std::optional<platform::LocalValue> record() { return store()->get(SplitTestData::SAVE_DATA_KEY); }
  // Must be called before start(), because the record is read during initialization. It saves
  // through the storage manager, so take flush counts after it.
  void storeRecord(const std::string& text) { storage->saveData(SplitTestData::SAVE_DATA_KEY, text); }

  // A game start: a fresh manager over the same store.
  std::unique_ptr<SplitTestManager> start(std::optional<std::string> description = std::nullopt) {
    // The manager gets its description from this callback; an empty optional stands for having
    // none.
    auto manager = std::make_unique<SplitTestManager>([description] { return description; }, random);
    manager->initialize(std::make_shared<PersistentDataManager>(storage));
    return manager;
  }

  // Declared before the storage manager, whose initializer uses it; members are built in
  // declaration order.
  platform::FakeLocalStoreProvider provider;
  std::shared_ptr<StorageManagerLocalStore> storage =
      std::make_shared<StorageManagerLocalStore>(provider, "PelloriaSO", std::nullopt);
  test::ScriptedRandom random{0.5};
  testing::TraceCapture trace;
};

TEST_F(SplitTestManagerTest, FirstStartWritesTheDefaultRecordAndTheNextReadsItBack) {
  auto first = start();
  EXPECT_EQ(record(), platform::LocalValue(DEFAULT_RECORD));
  // Counted after the first start has written its default, so the second start must add no flush
  // of its own.
  const int flushes = store()->flushCount();

  auto next = start();
  EXPECT_EQ(next->currentVersion(), -1);
  EXPECT_EQ(next->currentGroupID(), "");
  EXPECT_EQ(store()->flushCount(), flushes);
}

TEST_F(SplitTestManagerTest, StoredAssignmentIsRead) {
  storeRecord("{\"currentVersion\":3,\"currentGroupID\":\"b\"}");
  auto manager = start();
  EXPECT_EQ(manager->currentVersion(), 3);
  EXPECT_EQ(manager->currentGroupID(), "b");
}

TEST_F(SplitTestManagerTest, CorruptRecordGivesDefaultsALogLineAndASavedDefault) {
  // The first text is cut off and does not parse; the second parses but holds the version as a
  // string. Both are dropped whole: the second loses its valid group "b" too.
  for (const std::string corrupt : {"{\"currentVersion\":3,", "{\"currentVersion\":\"3\",\"currentGroupID\":\"b\"}"}) {
    storeRecord(corrupt);
    // Cleared after the record is stored, so a log line left from the previous round cannot
    // satisfy the check.
    trace.lines.clear();

    auto manager = start();

    EXPECT_EQ(manager->currentVersion(), -1) << corrupt;
    EXPECT_EQ(manager->currentGroupID(), "") << corrupt;
    EXPECT_EQ(record(), platform::LocalValue(DEFAULT_RECORD)) << corrupt;
    // Only the start of the line is matched, because the detail after the last comma depends on
    // the record.
    const std::string logged = logLine(std::string(PersistentDataManager::LOG_UNREADABLE_RECORD) + ",SplitTest,");
    EXPECT_TRUE(std::any_of(trace.lines.begin(), trace.lines.end(),
                            [&](const std::string& line) { return line.starts_with(logged); }))
        << corrupt;
  }
}

// One assignToGroup() case: the stored record, the description and the draw go in, and the last
// two fields hold the expected version and group.
struct Assignment {
  const char* name;
  const char* storedRecord;  // null: first start
  const char* versionElement;  // null: the description has none
  int groups;                  // named a, b, c, ...
  // Scales to a group index, rounded down: 0.7 * 3 = 2.1 gives index 2, group "c", and 0.6 * 2 =
  // 1.2 gives index 1, group "b".
  double draw;
  double version;
  const char* group;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the struct's raw
// bytes.
void PrintTo(const Assignment& assignment, std::ostream* out) { *out << assignment.name; }

// A null versionElement leaves the element out entirely, which differs from an element whose text
// is not a number: the first counts as version 0, the second blocks the assignment.
std::string description(const Assignment& assignment) {
  std::string text = "<splitTest>";
  if (assignment.versionElement) text += std::string("<version>") + assignment.versionElement + "</version>";
  text += "<groups>";
  for (int i = 0; i < assignment.groups; ++i) text += std::string("<group id=\"") + char('a' + i) + "\"/>";
  return text + "</groups></splitTest>";
}

class SplitTestAssignmentTest : public SplitTestManagerTest, public ::testing::WithParamInterface<Assignment> {};

TEST_P(SplitTestAssignmentTest, DrawsOnlyForANewerVersionAndAlwaysSaves) {
  const Assignment& a = GetParam();
  if (a.storedRecord) storeRecord(a.storedRecord);
  random = test::ScriptedRandom{a.draw};
  auto manager = start(description(a));
  // Taken after start(), which may itself flush the default record on a first start.
  const int flushes = store()->flushCount();

  manager->assignToGroup();

  EXPECT_EQ(manager->currentVersion(), a.version);
  EXPECT_EQ(manager->currentGroupID(), a.group);
  // Cases that keep their old group save as well, so the count rises by one whether or not a draw
  // took place.
  EXPECT_EQ(store()->flushCount(), flushes + 1);
  EXPECT_EQ(start()->currentGroupID(), a.group);  // and the next start still has it
}

// Only a strictly newer version draws: a missing version counts as 0, which beats the default -1
// but not a stored 0. The text 2e308 exceeds the largest double, about 1.8e308, and is treated
// like a word. With no groups to draw from, the version stays at 1 along with the group, so the
// same version can still count as newer on a later call.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTestAssignmentTest,
    ::testing::Values(
        Assignment{"FirstDrawLow", nullptr, "2", 3, 0.0, 2, "a"},
        Assignment{"FirstDrawMiddle", nullptr, "2", 3, 0.5, 2, "b"},
        Assignment{"FirstDrawHigh", nullptr, "2", 3, 0.999, 2, "c"},
        Assignment{"SameVersionKeepsGroup", "{\"currentVersion\":2,\"currentGroupID\":\"a\"}", "2", 3, 0.9, 2, "a"},
        Assignment{"NewerVersionDrawsAgain", "{\"currentVersion\":1,\"currentGroupID\":\"a\"}", "2", 3, 0.7, 2, "c"},
        Assignment{"NoVersionCountsAsZeroOverDefault", nullptr, nullptr, 2, 0.6, 0, "b"},
        Assignment{"NoVersionOverZeroKeeps", "{\"currentVersion\":0,\"currentGroupID\":\"a\"}", nullptr, 2, 0.6, 0, "a"},
        Assignment{"VersionNotANumberKeeps", nullptr, "next", 3, 0.5, -1, ""},
        Assignment{"VersionBeyondADoubleKeeps", nullptr, "2e308", 3, 0.5, -1, ""},
        Assignment{"NewerWithoutGroupsKeeps", "{\"currentVersion\":1,\"currentGroupID\":\"a\"}", "2", 0, 0.5, 1, "a"}),
    pelloria::test::CaseName{});

TEST_F(SplitTestManagerTest, WithoutADescriptionNothingIsAssignedOrSaved) {
  auto manager = start();
  const int flushes = store()->flushCount();
  manager->assignToGroup();
  EXPECT_EQ(store()->flushCount(), flushes);
  EXPECT_TRUE(trace.contains(
      logLine(std::string(SplitTestManager::LOG_NO_DESCRIPTION) + "," + SplitTestManager::DESCRIPTION_PATH)));
}

// Raw format adds no indentation or line breaks, so results can be compared as exact strings.
std::string written(const pugi::xml_node& node) {
  std::ostringstream out;
  node.print(out, "", pugi::format_raw);
  return out.str();
}

// Group "a" and the "sounds" entry are decoys: their values 99 and 0 must not reach the "levels"
// config for group "b". An @ before the node name selects an attribute of the root instead of a
// child element.
const char* const OVERRIDES =
    "<splitTest><version>1</version><groups>"
    "<group id=\"a\"><set config=\"levels\" node=\"moves\" value=\"99\"/></group>"
    "<group id=\"b\">"
    "<set config=\"levels\" node=\"moves\" value=\"12\"/>"
    "<set config=\"levels\" node=\"@mode\" value=\"hard\"/>"
    "<set config=\"levels\" node=\"zone\" value=\"\"/>"
    "<set config=\"levels\" node=\"bonus\" value=\"1\"/>"
    "<set config=\"sounds\" node=\"moves\" value=\"0\"/>"
    "</group></groups></splitTest>";

TEST_F(SplitTestManagerTest, GroupOverridesSetChildrenAndRootAttributes) {
  // Storing the group directly lets the overrides run without assignToGroup().
  storeRecord("{\"currentVersion\":1,\"currentGroupID\":\"b\"}");
  auto manager = start(OVERRIDES);
  pugi::xml_document config;
  config.load_string("<levels mode=\"easy\"><moves kind=\"n\">30</moves><zone>3</zone><moves>31</moves></levels>");

  manager->runConfigOverrides("levels", config.document_element());

  // The first moves element goes from 30 to 12 and keeps its attribute, while the duplicate
  // holding 31 is gone. An empty value empties zone, and bonus, absent before, is appended.
  EXPECT_EQ(written(config.document_element()),
            "<levels mode=\"hard\"><moves kind=\"n\">12</moves><zone/><bonus>1</bonus></levels>");
}

// Version 1 is newer than the default -1, yet runConfigOverrides() does not assign a group by
// itself. The group stays empty and matches no id.
TEST_F(SplitTestManagerTest, DefaultGroupOverridesNothing) {
  auto manager = start(OVERRIDES);
  pugi::xml_document config;
  config.load_string("<levels mode=\"easy\"><moves>30</moves></levels>");
  manager->runConfigOverrides("levels", config.document_element());
  EXPECT_EQ(written(config.document_element()), "<levels mode=\"easy\"><moves>30</moves></levels>");
}

}  // namespace
}  // namespace pelloria
