/*
 * Drives the sound manager from an XML list to playing channels, with real files, a mixer and a
 * frame-stepped runtime. An entry's preload value decides when it loads: 1 with initialize, 0 on
 * its first play or with loadOtherSounds, -1 from a library, another number or none at all through
 * loadSoundsPack. Loading and decoding finish on later frames, so the tests run frames until an
 * event or a sound appears and then check the order of events, the traces and the clips. Playback
 * tests add tones directly and skip the files.
 */
#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "core/assets/BatchResourceLoader.h"
#include "core/assets/IFile.h"
#include "core/sounds/ISoundLibrary.h"
#include "core/sounds/ISoundClip.h"
#include "core/sounds/SoundClip.h"
#include "core/sounds/SoundClipParams.h"
#include "platform/audio/AudioChannel.h"

namespace pelloria {
namespace {

using Manager = test::ManagerFixture;

std::string list(const std::string& entries) { return "<sounds>" + entries + "</sounds>"; }

TEST_F(Manager, LoadsTheStartUpSoundsThenReportsProgressAndInitialized) {
  writeWav("s/a.wav", 300);
  writeWav("s/b.wav", 500);
  // The first two entries have no id and get theirs from the file name, a and b. The third names
  // the path of the second again, giving three sounds from two files.
  ASSERT_TRUE(document.load_string(list(R"(<sound path="s/a.wav" preload="1" volume="50"/>
      <sound path="s/b.wav" preload="1"/><sound id="b2" path="s/b.wav" preload="1"/>)").c_str()));
  manager->initialize(&document);
  EXPECT_TRUE(events.empty()) << "the files load on later frames";
  ASSERT_TRUE(runUntil(SoundManagerEvent::INITIALIZED));
  // The start-up pack reports its progress once for the whole batch, before INITIALIZED, and not
  // once per file.
  EXPECT_EQ(events, (std::vector<std::string>{SoundManagerEvent::LOADING_PROGRESS, SoundManagerEvent::INITIALIZED}));
  EXPECT_EQ(manager->getNumSounds(), 3);
  EXPECT_DOUBLE_EQ(manager->playSound("a")->volume(), 0.5);
  const auto b = std::static_pointer_cast<SoundClip>(manager->getSound("b"));
  const auto b2 = std::static_pointer_cast<SoundClip>(manager->getSound("b2"));
  ASSERT_TRUE(b && b2);
  EXPECT_NE(b, b2) << "ids of one path have their own clips";
  EXPECT_NEAR(b2->length(), 500, 1) << "the WAV length reaches the shared clip";
  manager->playSound("b");
  EXPECT_EQ(b->numChannels(), 1);
  EXPECT_EQ(b2->numChannels(), 0) << "and their own playback counts";
}

TEST_F(Manager, AListWithNothingToLoadIsInitializedBeforeInitializeReturns) {
  // Neither entry belongs to the start-up pack: preload 0 is lazy and a missing preload means pack
  // 0. With no file to wait for, both events fire inside the call.
  ASSERT_TRUE(document.load_string(list(R"(<sound path="s/lazy.wav" preload="0"/><sound path="s/p.wav"/>)").c_str()));
  manager->initialize(&document);
  EXPECT_EQ(events, (std::vector<std::string>{SoundManagerEvent::LOADING_PROGRESS, SoundManagerEvent::INITIALIZED}));
  // The second call is answered with a fault and must not announce INITIALIZED again.
  manager->initialize(&document);
  EXPECT_TRUE(faulted(ErrorLog::THIS_CLASS_HAS_ALREADY_BEEN_INITIALISED));
  EXPECT_EQ(count(SoundManagerEvent::INITIALIZED), 1);
}

TEST_F(Manager, AFailedStartUpBatchStillInitializesWithoutItsSounds) {
  writeWav("s/a.wav", 100);
  initialize(list(R"(<sound path="s/a.wav" preload="1"/><sound path="s/missing.wav" preload="1"/>)"));
  EXPECT_TRUE(faulted("Sound pack loading error:1"));
  EXPECT_EQ(events, (std::vector<std::string>{SoundManagerEvent::LOADING_PROGRESS, SoundManagerEvent::INITIALIZED}));
  // The file of this sound is fine, but one unreadable file fails the whole batch, so its
  // neighbours are not added either.
  EXPECT_FALSE(manager->playSound("a"));
  EXPECT_TRUE(trace.contains("Sound Cannot play sound a. Sound not found."));
}

TEST_F(Manager, BadEntriesAndFilesGiveNoSoundAndSayWhy) {
  writeWav("s/ok.wav", 100);
  // These bytes load as a file but do not decode. Unlike a missing file, that costs only the entry
  // itself, and ok is still added from the same batch.
  write("s/noise.mp3", {1, 2, 3, 4, 5, 6, 7, 8});
  // The WAV is well formed, but its samples are 8 bits wide, which the manager turns down with a
  // message of its own.
  write("s/eight.wav", test::WavBuilder().format(1, 1, 8000, 8).chunk("data", {1, 2, 3, 4}).bytes());
  initialize(list(R"(<sound preload="1" volume="1"/><sound path="s/ok.wav" preload="1" volume="x" pan="y"/>
      <sound path="s/noise.mp3" preload="1"/><sound path="s/eight.wav" preload="1"/>)"));
  EXPECT_TRUE(trace.contains(R"(Sound data <sound preload="1" volume="1"/> does not contains path!)"));
  EXPECT_EQ(manager->getNumSounds(), 1);
  const auto ok = manager->getSound("ok");
  ASSERT_TRUE(ok);
  // A volume or pan that is no number does not reject the entry; the defaults 1 and 0 stand in.
  EXPECT_EQ(ok->volume(), 1);
  EXPECT_EQ(ok->params()->pan(), 0);
  bool noise = false, eight = false;
  for (const auto& line : trace.lines) {
    // Only the start of the line is compared, since the rest is the decoder's own wording.
    noise |= line.rfind("Sound Cannot decode s/noise.mp3: ", 0) == 0;
    eight |= line.rfind("Sound Cannot decode s/eight.wav: its samples (8 bits", 0) == 0;
  }
  EXPECT_TRUE(noise);
  EXPECT_TRUE(eight);
}

TEST_F(Manager, ListPathsStayInsideTheApplicationFolder) {
  // Writing the file first rules out a missing file as the reason for the failure.
  writeWav("../escaped.wav", 100);
  initialize(list(R"(<sound path="../escaped.wav" preload="1"/>)"));
  EXPECT_TRUE(faulted("Sound pack loading error:1"));
  EXPECT_FALSE(manager->getSound("escaped"));
}

// Hands out one shared decoded sound under the name beep and null for other names, which stands
// for a library without that sound.
class Library : public ISoundLibrary {
 public:
  explicit Library(std::shared_ptr<platform::DecodedSound> beep) : _beep(std::move(beep)) {}
  std::shared_ptr<platform::DecodedSound> createSound(const std::string& name) override {
    return name == "beep" ? _beep : nullptr;
  }

 private:
  std::shared_ptr<platform::DecodedSound> _beep;
};

TEST_F(Manager, LibrarySoundsComeFromTheLibraryGivenToInitialize) {
  ASSERT_TRUE(document.load_string(
      list(R"(<sound id="beep" path="beep" preload="-1"/><sound id="gone" path="nothing" preload="-1"/>)").c_str()));
  // Library sounds need no file load, so INITIALIZED has already fired when the call returns. The
  // null for the second entry leaves that id unknown without holding up the rest.
  manager->initialize(&document, nullptr, std::make_shared<Library>(tone(100)));
  EXPECT_EQ(count(SoundManagerEvent::INITIALIZED), 1);
  EXPECT_TRUE(manager->playSound("beep"));
  EXPECT_FALSE(manager->getSound("gone"));
}

TEST_F(Manager, AddingUnderATakenIdIsRefused) {
  manager->initialize();
  manager->addSoundWithoutParams(tone(100), "x");
  // The second tone is dropped and the first keeps the id, so a single removal empties the manager
  // and the next one is reported as a miss.
  manager->addSoundWithoutParams(tone(200), "x");
  EXPECT_TRUE(trace.contains("Sound Cannot add sound x. Sound already exists."));
  EXPECT_EQ(manager->getNumSounds(), 1);
  manager->removeSound("x");
  manager->removeSound("x");
  EXPECT_TRUE(trace.contains("Sound Cannot remove sound x. Sound not found."));
  EXPECT_EQ(manager->getNumSounds(), 0);
}

TEST_F(Manager, StealsAtTheLimitByPolicyWithTies) {
  struct Case {
    const char* policy;
    std::vector<double> startsAt;  // ms, each play's start position
    std::vector<double> volumes;
    int victim;  // index, -1: the play is refused, 3: none stopped
  };
  // The oldest channel is the one furthest into the sound and the newest the least far. Ties go to
  // the later channel for StealOldest, 300 and 300 giving index 1, and for StealQuietest, 0.2 and
  // 0.2 giving index 2. StealNewest takes the earlier one, so 100 and 100 also give index 1. Names
  // match by case, so stealoldest is unknown and stops nothing.
  const Case cases[] = {
      {"StealOldest", {100, 300, 200}, {1, 1, 1}, 1},
      {"StealOldest", {300, 300, 100}, {1, 1, 1}, 1},
      {"StealNewest", {200, 100, 100}, {1, 1, 1}, 1},
      {"StealQuietest", {0, 0, 0}, {0.5, 0.2, 0.2}, 2},
      {"None", {0, 0, 0}, {1, 1, 1}, -1},
      {"stealoldest", {0, 0, 0}, {1, 1, 1}, 3},
  };
  manager->initialize();
  for (const Case& c : cases) {
    const std::string id = std::string("limited") + c.policy + std::to_string(c.victim);
    manager->addSound(tone(2000), std::make_shared<SoundClipParams>(id, "", 0, 1, 0, 3, c.policy));
    std::vector<std::shared_ptr<ISoundClipChannel>> channels;
    // Three plays fill the limit of 3 exactly, each with its own start and volume, so the fourth
    // is the one that makes the policy act.
    for (int i = 0; i < 3; ++i) channels.push_back(manager->playSound(id, 0, c.volumes[i], -2, c.startsAt[i]));
    const auto fourth = manager->playSound(id);
    const auto clip = manager->getSound(id);
    if (c.victim < 0) {
      EXPECT_FALSE(fourth) << c.policy;
      EXPECT_EQ(clip->numChannels(), 3) << c.policy;
    } else if (c.victim == 3) {
      EXPECT_TRUE(fourth) << c.policy;
      EXPECT_EQ(clip->numChannels(), 4) << c.policy << ": an unknown policy lets the count pass";
    } else {
      EXPECT_TRUE(fourth) << c.policy;
      EXPECT_FALSE(channels[c.victim]->channel()) << c.policy << ": stopped at once";
      EXPECT_EQ(clip->numChannels(), 3) << c.policy;
    }
    // The two StealOldest rows build the same id, so channels left playing here could count
    // towards the second row's limit.
    clip->stop(true);
  }
}

TEST_F(Manager, APausedChannelRanksByItsRememberedPosition) {
  manager->initialize();
  manager->addSound(tone(2000), std::make_shared<SoundClipParams>("p", "", 0, 1, 0, 2));
  // The paused channel is remembered at 900 ms and the playing one starts at 100, so the default
  // StealOldest picks the paused one. If a pause counted as position 0, the playing channel would
  // be stopped instead.
  const auto paused = manager->playSound("p", 0, -1, -2, 900);
  paused->pause();
  const auto playing = manager->playSound("p", 0, -1, -2, 100);
  manager->playSound("p");
  EXPECT_TRUE(playing->channel());
  EXPECT_EQ(manager->getSound("p")->numChannels(), 2);
  EXPECT_EQ(std::find(manager->getSound("p")->channels().begin(), manager->getSound("p")->channels().end(), paused),
            manager->getSound("p")->channels().end());
}

TEST_F(Manager, GroupsPlayTheirMembersInOrderUnderTheGroupsRecordAndLimit) {
  // At 30 s each, no member ends during the test, so the counts change only through plays and
  // stops.
  for (const char* member : {"1", "2", "10"}) writeWav(std::string("d/") + member + ".wav", 30000);
  // The list gives 10, 2, 1 and sorting as text would give 1, 10, 2; the expected walk 1, 2, 10
  // follows the numbers after the #. The group's volume of 0.4 also wins over the 1 written on the
  // first member.
  initialize(list(R"(<params id="drums" playBehavior="sequence" maxPlaybacks="3" maxPlaybacksBehavior="None" volume="0.4"/>
      <sound id="drums#10" path="d/10.wav" preload="1"/><sound id="drums#2" path="d/2.wav" preload="1"/>
      <sound id="drums#1" path="d/1.wav" preload="1" volume="1"/>)"));
  EXPECT_EQ(manager->getSound("drums#1")->params(), manager->getSound("drums#10")->params()) << "one shared record";
  std::vector<std::shared_ptr<ISoundClip>> played;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(manager->playSound("drums"));
    // playSound does not say which member it chose, so the test looks for the one that has just
    // gained its first channel and notes it in order.
    for (const char* member : {"drums#1", "drums#2", "drums#10"})
      if (manager->getSound(member)->numChannels() == 1 &&
          std::find(played.begin(), played.end(), manager->getSound(member)) == played.end())
        played.push_back(manager->getSound(member));
  }
  EXPECT_EQ(played, (std::vector<std::shared_ptr<ISoundClip>>{manager->getSound("drums#1"), manager->getSound("drums#2"),
                                                             manager->getSound("drums#10")}));
  EXPECT_DOUBLE_EQ(manager->getSound("drums#1")->channels().front()->volume(), 0.4);
  EXPECT_FALSE(manager->playSound("drums")) << "the group's limit counts every member's channels";
  // Three channels fill the group, but this member has only one of them, so its own count is still
  // below 3.
  EXPECT_TRUE(manager->playSound("drums#1")) << "a member played by its own id has its own limit";
  manager->stopSound("drums");
  for (const char* member : {"drums#1", "drums#2", "drums#10"}) EXPECT_EQ(manager->getSound(member)->numChannels(), 0);
  // The walk had already gone through all three members. With the newcomer it starts at the lowest
  // number again and does not go on to drums#3.
  manager->addSoundWithoutParams(tone(100), "drums#3");
  manager->playSound("drums");
  EXPECT_EQ(manager->getSound("drums#1")->numChannels(), 1) << "a new member restarts the walk";
}

TEST_F(Manager, ControlsByIdAndTypeAndTheirMisses) {
  manager->initialize();
  manager->addSound(tone(2000), std::make_shared<SoundClipParams>("fx"));
  manager->addSound(tone(2000), std::make_shared<SoundClipParams>("song", "", 1));
  const auto fx = manager->playSound("fx");
  const auto song = manager->playSound("song");
  // A type of -1 covers both effects, type 0, and music, type 1; the later calls pass one type and
  // must leave the other alone.
  manager->pauseAllSounds(-1);
  EXPECT_FALSE(fx->channel());
  EXPECT_FALSE(song->channel());
  manager->resumeAllSounds(1);
  EXPECT_TRUE(song->channel());
  EXPECT_FALSE(fx->channel());
  manager->resumeSound("fx");
  EXPECT_TRUE(fx->channel());
  manager->stopAllSounds(0);
  EXPECT_EQ(manager->getSound("fx")->numChannels(), 0);
  EXPECT_EQ(manager->getSound("song")->numChannels(), 1);
  // An unknown id is reported in the trace and does not throw.
  manager->pauseSound("nope");
  EXPECT_TRUE(trace.contains("Sound Cannot pause sound nope. Sound not found."));
  EXPECT_EQ(manager->getNumSounds(1), 1);
}

TEST_F(Manager, PacksLoadOnRequestEachUnderItsOwnNumber) {
  writeWav("p/zero.wav", 100);
  writeWav("p/two.wav", 100);
  writeWav("p/three.wav", 100);
  initialize(list(R"(<sound path="p/zero.wav"/><sound path="p/two.wav" preload="2"/><sound path="p/three.wav" preload="3"/>)"));
  EXPECT_FALSE(manager->playSound("zero")) << "no preload is pack 0, not lazy";
  EXPECT_TRUE(trace.contains("Sound Cannot play sound zero. Sound not found."));
  // With nothing to fetch, the event fires inside the call; this is the first of the three reports
  // counted below.
  manager->loadSoundsPack(7);
  EXPECT_EQ(count(SoundManagerEvent::SOUNDS_PACK_LOADED), 1) << "a pack no entry uses reports at once";
  // Started back to back: the first report must not decode the second pack's entries for it.
  const auto own = std::make_shared<BatchResourceLoader>(resourceManager);
  // Pack 2 is requested first but waits in a loader that has not been started, so pack 3 finishes
  // ahead of it. Each report must therefore find its own pack's entries, not the first ones
  // waiting.
  manager->loadSoundsPack(2, own);
  manager->loadSoundsPack(3);
  // Capping the wait at 30 frames lets a load that never finishes fail the check below instead of
  // hanging the test.
  for (int frame = 0; frame < 30 && !manager->getSound("three"); ++frame) runtime->runFrames(1);
  EXPECT_TRUE(manager->getSound("three"));
  EXPECT_FALSE(manager->getSound("two")) << "a loader passed in is started by the caller";
  own->load();
  for (int frame = 0; frame < 30 && !manager->getSound("two"); ++frame) runtime->runFrames(1);
  EXPECT_TRUE(manager->getSound("two"));
  EXPECT_EQ(count(SoundManagerEvent::SOUNDS_PACK_LOADED), 3);
  manager->loadSoundsPack(0);
  for (int frame = 0; frame < 30 && !manager->getSound("zero"); ++frame) runtime->runFrames(1);
  EXPECT_TRUE(manager->playSound("zero"));
  const int reports = count(SoundManagerEvent::SOUNDS_PACK_LOADED);
  // The second request reports without a frame in between, since the pack has no entries left to
  // load.
  manager->loadSoundsPack(0);
  EXPECT_EQ(count(SoundManagerEvent::SOUNDS_PACK_LOADED), reports + 1) << "a loaded pack is forgotten";
}

TEST_F(Manager, ALazySoundLoadsOnItsFirstPlayAndThenPlaysOnce) {
  writeWav("l/late.wav", 100);
  initialize(list(R"(<sound path="l/late.wav" preload="0" volume="0.3"/>)"));
  // This play finds no clip, traces the miss and starts the load. Its volume of 1 differs from the
  // list's 0.3, so the last check can tell which of the two the later playback uses.
  EXPECT_FALSE(manager->playSound("late", 0, 1));
  EXPECT_TRUE(trace.contains("Sound Cannot play sound late. Sound not found."));
  const auto lines = trace.lines.size();
  // A repeated request during the load adds neither a trace line nor a second playback.
  EXPECT_FALSE(manager->playSound("late"));
  EXPECT_EQ(trace.lines.size(), lines) << "silent while its file is on the way";
  for (int frame = 0; frame < 30 && !manager->getSound("late"); ++frame) runtime->runFrames(1);
  const auto clip = manager->getSound("late");
  ASSERT_TRUE(clip);
  ASSERT_EQ(clip->numChannels(), 1) << "the sound plays once when it arrives";
  EXPECT_DOUBLE_EQ(clip->channels().front()->volume(), 0.3) << "with the list's volume, not the first request's";
}

TEST_F(Manager, LoadingTheOtherSoundsEndsLazyLoading) {
  writeWav("l/a.wav", 100);
  writeWav("l/b.wav", 100);
  initialize(list(R"(<sound path="l/a.wav" preload="0"/><sound path="l/b.wav" preload="0"/>)"));
  // Unlike loadSoundsPack, this call starts the loader it is given, so the test does not call load
  // itself.
  manager->loadOtherSounds(std::make_shared<BatchResourceLoader>(resourceManager));
  ASSERT_TRUE(runUntil(SoundManagerEvent::OTHER_SOUND_LOADED)) << "started even with the caller's loader";
  EXPECT_TRUE(manager->getSound("a"));
  EXPECT_TRUE(manager->getSound("b"));
  // The lazy entries were used up by the first call, so the second reports at once and brings the
  // count to 2.
  manager->loadOtherSounds();
  EXPECT_EQ(count(SoundManagerEvent::OTHER_SOUND_LOADED), 2) << "nothing is left to load";
}

TEST_F(Manager, OtherSoundsWithoutALazyEntryReportAtOnce) {
  writeWav("l/a.wav", 100);
  initialize(list(R"(<sound path="l/a.wav" preload="1"/>)"));
  manager->loadOtherSounds();
  EXPECT_EQ(count(SoundManagerEvent::OTHER_SOUND_LOADED), 1) << "no lazy entry: at once";
}

TEST_F(Manager, SoundsLoadedBeforeTheDeviceArrivesWaitForItInTheOrderTheyEnded) {
  writeWav("s/a.wav", 100);
  writeWav("l/late.wav", 100);
  // Must come before initialize, so that the manager holds back what it loads instead of decoding
  // it without a device.
  manager->awaitAudio();
  ASSERT_TRUE(document.load_string(list(R"(<sound path="s/a.wav" preload="1"/><sound path="l/late.wav" preload="0"/>)").c_str()));
  manager->initialize(&document);
  runtime->runFrames(30);
  // Starts the lazy load after the start-up file has had 30 frames to arrive, which fixes the
  // order in which the two loads end.
  EXPECT_FALSE(manager->playSound("late"));
  runtime->runFrames(30);
  ASSERT_TRUE(fileManager->getFile("s/a.wav") && fileManager->getFile("l/late.wav"));
  EXPECT_TRUE(events.empty()) << "loaded, but decoded only once the device is handed over";
  EXPECT_FALSE(manager->getSound("a"));
  // Handing over the device releases both waiting loads. The start-up events and the single
  // playback of the lazy sound then follow as they would have with a device from the start.
  manager->setAudio(device);
  runtime->runFrames(1);  // the workers' decoding comes back in the next frame
  EXPECT_EQ(events, (std::vector<std::string>{SoundManagerEvent::LOADING_PROGRESS, SoundManagerEvent::INITIALIZED}));
  EXPECT_TRUE(manager->getSound("a"));
  const auto late = manager->getSound("late");
  ASSERT_TRUE(late);
  EXPECT_EQ(late->numChannels(), 1) << "the lazy sound still plays once when decoded";
  EXPECT_FALSE(trace.contains("Sound Cannot decode"));
}

// Each file is read once; what was read ahead is added only by initialize, in the order of
// initialize's list, after the files its own load reads (the fault traces show the order).
TEST_F(Manager, SoundsReadAheadJoinTheStartUpLoadInItsListedOrder) {
  writeWav("s/ok.wav", 100);
  write("s/first.mp3", {1, 2, 3, 4});
  write("s/second.wav", test::WavBuilder().format(1, 1, 8000, 8).chunk("data", {1, 2, 3, 4}).bytes());
  writeWav("s/pack.wav", 100);
  countReads();
  pugi::xml_document ahead;
  // The list read ahead differs from the one given to initialize: it lacks first.mp3 and names a
  // file of pack 2 and a lazy one, neither of which may be read here.
  ASSERT_TRUE(ahead.load_string(list(R"(<sound path="s/ok.wav" preload="1"/><sound path="s/second.wav" preload="1"/>
      <sound path="s/pack.wav" preload="2"/><sound path="s/lazy.wav" preload="0"/>)").c_str()));
  manager->prepare(ahead);
  runtime->runFrames(5);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(manager->getNumSounds(), 0);
  EXPECT_EQ(readsOf("s/ok.wav"), 1);
  EXPECT_EQ(readsOf("s/pack.wav"), 0) << "only the start-up pack is read ahead";
  // first.mp3 is read only now, after second.wav, yet its failure must be traced first because the
  // list names it first. The two entries for ok.wav share the one read made ahead.
  initialize(list(R"(<sound path="s/first.mp3" preload="1"/><sound path="s/ok.wav" preload="1"/>
      <sound id="again" path="s/ok.wav" preload="1"/><sound path="s/second.wav" preload="1"/>)"));
  EXPECT_EQ(events, (std::vector<std::string>{SoundManagerEvent::LOADING_PROGRESS, SoundManagerEvent::INITIALIZED}));
  EXPECT_TRUE(manager->getSound("ok") && manager->getSound("again"));
  EXPECT_EQ(manager->getNumSounds(), 2);
  for (const char* path : {"s/first.mp3", "s/ok.wav", "s/second.wav"}) EXPECT_EQ(readsOf(path), 1) << path;
  std::vector<std::string> failed;
  for (const auto& line : trace.lines)
    if (line.rfind("Sound Cannot decode ", 0) == 0) failed.push_back(line.substr(20, line.find(':') - 20));
  EXPECT_EQ(failed, (std::vector<std::string>{"s/first.mp3", "s/second.wav"}));
}

// A file read ahead gets three attempts, as every file does; one that cannot be read fails the
// start-up pack.
class ReadAhead : public test::ManagerFixture {
 protected:
  // The start-up of two sounds read ahead, the first reads of the second one failing.
  void startUp(int failures) {
    writeWav("s/a.wav", 100);
    writeWav("s/b.wav", 100);
    ASSERT_TRUE(document.load_string(list(R"(<sound path="s/a.wav" preload="1"/><sound path="s/b.wav" preload="1"/>)").c_str()));
    // Only b.wav fails, and only for the given number of reads. With 2 failures the third read
    // succeeds, with 3 it fails as well, so both tests count three reads.
    countReads({{"s/b.wav", failures}});
    manager->prepare(document);
    manager->initialize(&document);
    // INITIALIZED arrives in either case, so the callers tell success from failure by the fault
    // and the sounds.
    ASSERT_TRUE(runUntil(SoundManagerEvent::INITIALIZED));
    EXPECT_EQ(readsOf("s/a.wav"), 1);
    EXPECT_EQ(readsOf("s/b.wav"), 3);
  }
};

TEST_F(ReadAhead, AFileThatFailsTwiceIsReadAtItsThirdAttempt) {
  startUp(2);
  EXPECT_FALSE(faulted("Sound pack loading error"));
  EXPECT_TRUE(manager->getSound("a") && manager->getSound("b"));
}

TEST_F(ReadAhead, AFileThatCannotBeReadFailsTheStartUpPack) {
  // Although a.wav was read without trouble, it is not added: a failure while reading ahead counts
  // against the whole pack.
  startUp(3);
  EXPECT_TRUE(faulted("Sound pack loading error:1"));
  EXPECT_EQ(manager->getNumSounds(), 0) << "as when the start-up load fails";
}

// The reads and decodes in flight belong to the manager until destroy(): after it, or once the
// manager is gone, none of them adds a sound or reports (ASan checks the gone one).
TEST_F(Manager, ReadsAndDecodesInFlightAreNeverHeardAfterTheManagersEnd) {
  writeWav("s/a.wav", 100);
  ASSERT_TRUE(document.load_string(list(R"(<sound path="s/a.wav" preload="1"/>)").c_str()));
  // These rows build managers of their own, so the test needs its own listener to record their
  // events.
  const auto recordEnd = platform::makeListener([this](platform::Event& event) { events.push_back(event.type()); });
  struct Case {
    const char* name;
    bool readAhead;  // else decoding after initialize's load
    bool released;   // else destroy()
  };
  for (const Case& c : {Case{"read ahead, destroyed", true, false}, Case{"read ahead, released", true, true},
                        Case{"decoding, destroyed", false, false}, Case{"decoding, released", false, true}}) {
    SCOPED_TRACE(c.name);
    events.clear();
    trace.lines.clear();
    auto sounds = std::make_shared<SoundManager>(context, device, &tweens, &random);
    sounds->addEventListener(SoundManagerEvent::INITIALIZED, recordEnd);
    fileManager->initialize();
    fileManager->setRootPath(folder.string() + "/");
    if (c.readAhead) {
      sounds->prepare(document);
    } else {
      sounds->initialize(&document);
      // One frame is enough for the file to arrive but not for the decoded sound to come back. The
      // checks that follow confirm that the manager is ended right between the two.
      runtime->runFrames(1);  // the file arrives and its decoding starts
      ASSERT_TRUE(fileManager->getFile("s/a.wav") && fileManager->getFile("s/a.wav")->isLoaded());
    }
    ASSERT_TRUE(events.empty());
    if (c.released) sounds.reset();
    else sounds->destroy();
    // Gives the pending work time to come back; with the manager destroyed or released, it must
    // leave no event, no sound and no decoding trace.
    runtime->runFrames(5);
    EXPECT_TRUE(events.empty());
    if (sounds) EXPECT_EQ(sounds->getNumSounds(), 0);
    EXPECT_FALSE(trace.contains("4: Log :  --- Sound Manager: 1 sounds decoded"));
  }
}

TEST_F(Manager, PackLoadsNeedAnInitializedManager) {
  const auto fresh = std::make_shared<SoundManager>(context, device, &tweens, &random);
  // The two lambdas have different types, so both are wrapped in std::function to share one list.
  // Each load must throw from the call itself, and reaching the next statement is the failure.
  for (const auto& load : {std::function<void()>([&] { fresh->loadSoundsPack(0); }),
                           std::function<void()>([&] { fresh->loadOtherSounds(); })}) {
    try {
      load();
      ADD_FAILURE() << "no throw";
    } catch (const std::logic_error& error) {
      EXPECT_STREQ(error.what(), "SoundManager isn't initialized. Please call initialize method.");
    }
  }
}

}  // namespace
}  // namespace pelloria
