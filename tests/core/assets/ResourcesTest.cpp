/*
 * Checks the resource manager's queue and the batches built on it. createResource() admits a
 * resource or lets it wait, initiateQueueLoading() starts the admitted ones, and each ending makes
 * room for the next. Loaders that the tests finish by hand take the place of real ones, so
 * outcomes arrive inside succeed() or fail() and no frames are needed; the test of binary and
 * string files is the one that reads through the fixture and runs frames. BatchResourceLoader is
 * tested on the same fixture, with its progress and its single ending.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "AssetFixture.h"
#include "core/assets/BatchResourceLoader.h"
#include "core/assets/IFile.h"
#include "core/assets/Loader.h"
#include "core/assets/LoaderFile.h"
#include "core/assets/Resource.h"

namespace pelloria {
namespace {

using testing::Reports;

// A loader the test ends by hand; it counts the loads that reached it.
class ScriptedLoader : public Loader {
 public:
  using Loader::Loader;
  // Counts the call and starts nothing, so the resource stays in its loading state until the test
  // calls succeed() or fail(). Neither of those guards against a second call, which the last test
  // relies on.
  void load() override { ++loads; }
  void succeed() { loadComplete(); }
  void fail() { loadError("scripted"); }
  int loads = 0;
};

// Holds the file manager by reference, so the manager has to outlive the factory and the loaders
// it makes.
class ScriptedFactory : public ILoaderFactory {
 public:
  explicit ScriptedFactory(IFileManager& files) : _files(files) {}
  std::shared_ptr<ILoader> create(const std::string& id, const std::string& path, const LoaderArguments&) override {
    auto loader = std::make_shared<ScriptedLoader>(_files, id, path);
    made.push_back(loader);
    return loader;
  }
  std::vector<std::shared_ptr<ScriptedLoader>> made;

 private:
  IFileManager& _files;
};

class Resources : public testing::AssetFixture {
 protected:
  Resources() {
    for (const char* id : {"A", "B"}) {
      // Two ids with a factory each allow the same path to be requested as two different
      // resources. "C" is left without one on purpose.
      factories[id] = std::make_shared<ScriptedFactory>(*fileManager);
      resourceManager->registeredFactory(id, factories[id]);
    }
  }
  // Neither cast is checked, so this is valid only for resources made under "A" or "B", whose
  // factories produce a ScriptedLoader.
  ScriptedLoader& loaderOf(const std::shared_ptr<IResource>& resource) {
    return static_cast<ScriptedLoader&>(*std::static_pointer_cast<Resource>(resource)->loader());
  }
  std::map<std::string, std::shared_ptr<ScriptedFactory>> factories;
};

TEST_F(Resources, TenAreAdmittedAndEachEndingPromotesTheOldestWaiting) {
  std::vector<std::shared_ptr<IResource>> resources;
  // Admission happens at creation: r0 to r9 take the ten slots and r10 and r11 wait, before any
  // loader has been started.
  for (int i = 0; i < 12; ++i) resources.push_back(resourceManager->createResource("A", "r" + std::to_string(i)));
  EXPECT_EQ(resourceManager->loadingCount(), 10u);
  EXPECT_EQ(resourceManager->pendingCount(), 2u);
  resourceManager->initiateQueueLoading();
  for (int i = 0; i < 12; ++i) EXPECT_EQ(loaderOf(resources[i]).loads, i < 10 ? 1 : 0) << i;

  // The end of r3 lets in r10, the older of the two waiting, and starts its loader at once. r11
  // has to wait for another ending.
  loaderOf(resources[3]).succeed();
  EXPECT_EQ(loaderOf(resources[10]).loads, 1);
  EXPECT_EQ(loaderOf(resources[11]).loads, 0);
  loaderOf(resources[0]).fail();  // a failure frees its slot alike
  EXPECT_EQ(loaderOf(resources[11]).loads, 1);
  EXPECT_EQ(resourceManager->loadingCount(), 10u);
  EXPECT_EQ(resourceManager->pendingCount(), 0u);
}

TEST_F(Resources, FoundAgainByIdAndPathOnlyWhileListed) {
  const auto first = resourceManager->createResource("A", "same");
  EXPECT_EQ(resourceManager->createResource("A", "same"), first);
  const auto otherId = resourceManager->createResource("B", "same");
  EXPECT_NE(otherId, first);
  // After this first is loading, so succeed() below ends it as a running resource and takes it off
  // the list. The same id and path then give a new one.
  resourceManager->initiateQueueLoading();
  loaderOf(first).succeed();
  EXPECT_NE(resourceManager->createResource("A", "same"), first) << "an ended resource is not kept";
  EXPECT_EQ(resourceManager->createResource("C", "x"), nullptr) << "no factory under that id";
}

// Two resources share a path and only B's ends. Removing by path could take out A's instead; A's
// must still be found, while asking for B's gives a new object.
TEST_F(Resources, TheEndedResourceLeavesTheQueueByIdentityNotPath) {
  const auto a = resourceManager->createResource("A", "shared/path");
  const auto b = resourceManager->createResource("B", "shared/path");
  resourceManager->initiateQueueLoading();
  loaderOf(b).succeed();
  EXPECT_EQ(resourceManager->createResource("A", "shared/path"), a) << "A's resource is still admitted";
  EXPECT_NE(resourceManager->createResource("B", "shared/path"), b);
}

TEST_F(Resources, AnEndedResourceReportsItsOutcomeAgainInsideLoad) {
  const auto resource = resourceManager->createResource("A", "x");
  Reports reports;
  reports.listenTo(*resource);
  resource->load();
  resource->load();
  EXPECT_EQ(loaderOf(resource).loads, 1) << "a load while loading does nothing";
  loaderOf(resource).fail();
  // isLoaded() says that the resource has ended, not that it succeeded: it is true here after a
  // failure.
  EXPECT_TRUE(resource->isLoaded());
  // The second "error" comes from inside this call; the loader is not started again and no frame
  // runs before the check.
  resource->load();
  EXPECT_EQ(reports.events, (std::vector<std::string>{"error", "error"}));
}

TEST_F(Resources, BinaryFilesHoldTheirBytesAndStringFilesAreReadEachTime) {
  write("data.bin", std::string("\x01\x02\x03", 3));
  const auto binary = resourceManager->createBinaryFile("data.bin");
  Reports reports;
  reports.listenTo(*binary);
  binary->load();
  ASSERT_TRUE(runUntil([&] { return !reports.events.empty(); }));
  EXPECT_EQ(std::dynamic_pointer_cast<ResourceFile>(binary)->content().bytes, (std::vector<std::uint8_t>{1, 2, 3}));

  write("text.txt", "t");
  const auto one = resourceManager->createStringFile("text.txt");
  const auto two = resourceManager->createStringFile("text.txt");
  // Unlike createResource(), a repeated request for a string file gives a second resource, and
  // each of the two reads the file for itself.
  EXPECT_NE(one, two);
  one->load();
  two->load();
  runUntil([&] { return one->isLoaded() && two->isLoaded(); });
  EXPECT_EQ(readsOf("text.txt"), 2) << "string files are not cached";
}

// The batch is created after the Resources part of the fixture, so resourceManager is ready when
// it is passed in. Tests may put a new batch in its place.
class Batch : public Resources {
 protected:
  std::shared_ptr<BatchResourceLoader> batch = std::make_shared<BatchResourceLoader>(resourceManager);
};

TEST_F(Batch, AnEmptyBatchCompletesInsideLoad) {
  Reports reports;
  reports.listenTo(*batch);
  batch->load();
  EXPECT_EQ(reports.events, std::vector<std::string>{"complete"});
  // With no members there is no share to work out: progress() stays at 0 although the batch has
  // completed.
  EXPECT_EQ(batch->progress(), 0);
}

TEST_F(Batch, CountsMembersAndCountsARefilledBatchsOldMembersOnce) {
  std::vector<std::shared_ptr<IResource>> members;
  for (int i = 0; i < 4; ++i) members.push_back(resourceManager->createResource("A", "m" + std::to_string(i)));
  members[0]->load();
  // Ended before it joins the batch, so it counts from the start: one of four gives 0.25 right
  // after load(), and the three others bring 0.5, 0.75 and 1.
  loaderOf(members[0]).succeed();
  for (const auto& member : members) batch->add(member);
  Reports reports;
  reports.listenTo(*batch);
  batch->load();
  std::vector<double> progress{batch->progress()};
  for (int i = 1; i < 4; ++i) {
    loaderOf(members[i]).succeed();
    progress.push_back(batch->progress());
  }
  EXPECT_EQ(progress, (std::vector<double>{0.25, 0.5, 0.75, 1}));
  EXPECT_EQ(reports.count("complete"), 1);

  // Three old members loaded, two new ones: 0.6, 0.8, 1.
  batch = std::make_shared<BatchResourceLoader>(resourceManager);
  // The same Reports object listens to the new batch too, so its count of "complete" runs on from
  // 1.
  reports.listenTo(*batch);
  for (int i = 0; i < 3; ++i) batch->add(members[i]);
  batch->load();
  // The three members had ended before, so this batch completes inside load(). Adding two more
  // then makes it three of five, or 0.6, and "complete" comes again only after the second of them.
  EXPECT_EQ(reports.count("complete"), 2);
  const auto d = resourceManager->createResource("A", "d"), e = resourceManager->createResource("A", "e");
  batch->add(d);
  batch->add(e);
  batch->load();
  progress = {batch->progress()};
  loaderOf(d).succeed();
  progress.push_back(batch->progress());
  EXPECT_EQ(reports.count("complete"), 2);
  loaderOf(e).succeed();
  progress.push_back(batch->progress());
  EXPECT_EQ(progress, (std::vector<double>{0.6, 0.8, 1}));
  EXPECT_EQ(reports.count("complete"), 3);
}

TEST_F(Batch, TheFirstFailureEndsItAndTheOthersGoOnUnheard) {
  std::vector<std::shared_ptr<IResource>> members;
  for (int i = 0; i < 3; ++i) batch->add(members.emplace_back(resourceManager->createResource("A", "f" + std::to_string(i))));
  Reports reports;
  reports.listenTo(*batch);
  batch->load();
  // One of three has loaded when f1 fails. The later success of f2 still ends that resource but no
  // longer counts, so progress stays at 1/3 instead of rising to 2/3.
  loaderOf(members[0]).succeed();
  loaderOf(members[1]).fail();
  loaderOf(members[2]).succeed();
  EXPECT_EQ(reports.events, std::vector<std::string>{"error"});
  EXPECT_EQ(batch->failedPath(), "f1");
  EXPECT_DOUBLE_EQ(batch->progress(), 1.0 / 3);
  EXPECT_TRUE(members[2]->isLoaded());
}

TEST_F(Batch, ASecondPathIsReportedAndAMemberCompletingTwiceIsAFault) {
  const auto member = resourceManager->createResource("A", "twice");
  batch->add(member);
  batch->add(resourceManager->createResource("B", "twice"));
  batch->add(resourceManager->createResource("A", "other"));
  batch->load();
  loaderOf(member).succeed();
  try {
    // The other two members are still loading, so the batch is open when this member completes
    // again. The error passes through succeed() to the test, and its text is followed by the path
    // without a space.
    loaderOf(member).succeed();
    FAIL() << "no error";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Loading bug wasn't fixedtwice");
  }
}

}  // namespace
}  // namespace pelloria
