// New content over the backend server on loopback: the descriptor compared with the one the game reads,
// the free space checked, each file's size and MD5 checked on arrival, and only a whole checked set
// installed ahead of the packaged files; at most one descriptor an hour.
#include "game/services/DownloadManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "BackendFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "game/content/ResourcesXMLReader.h"
#include "game/events/GameEventNames.h"
#include "game/services/FBManager.h"
#include "game/utils/Digests.h"
#include "support/LogCapture.h"

namespace {

using managers::DownloadManager;

// 20 << 20 is 20971520 bytes. The free-space test adds this to the size of the set to find the
// exact limit, so the two must stay in step with the reserve the game works with.
constexpr int64_t kReserve = 20LL << 20;  // the host's default: 20 megabytes kept free

// A descriptor entry for a content text.
resource entryFor(const std::string& name, const std::string& content) {
    // Size and MD5 come from the same text that serve() writes, so an entry made here matches the
    // file on arrival unless a test changes one of the two on purpose.
    return {name, gameUtils::Digests::md5Hex(content.data(), content.size()),
            static_cast<int>(content.size())};
}

// The XML is put together as plain text with no escaping, so a name given here must hold no quote,
// ampersand or angle bracket.
std::string descriptorXml(const std::vector<resource>& files) {
    std::string xml = "<descriptor>\n";
    for (const resource& file : files)
        xml += "  <file name=\"" + file.name + "\" bytes=\"" + std::to_string(file.bytes) + "\" md5=\"" +
               file.md5 + "\"/>\n";
    return xml + "</descriptor>\n";
}

// Keeps the queue's order, so a comparison with the expected list checks the order and repeated
// names too.
std::vector<std::string> namesOf(const std::vector<managers::resourceDownload>& queue) {
    std::vector<std::string> names;
    for (const auto& entry : queue)
        names.push_back(entry.file.name);
    return names;
}

// Runs the manager against the loopback server as a game process would. The fixture counts the
// events it raises, reads the recorded Java calls for what it asked, and looks in the device's
// folders for what it installed.
class DownloadManagerTest : public moxiban::testing::BackendFixture {
protected:
    // The search paths are saved before the manager starts, because an install puts the final
    // folder ahead of them. With 1 << 40 bytes free, the space check passes in the tests that are
    // not about it.
    void SetUp() override {
        BackendFixture::SetUp();
        searchPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
        device().setAvailableSpace(int64_t{1} << 40);
        startDownloads();
    }
    // The listeners hold a pointer to this fixture, so they go first, while the dispatcher is
    // still in use. The saved search paths are put back last, so that no installed folder stays
    // ahead for the next test.
    void TearDown() override {
        stopDownloads();
        BackendFixture::TearDown();
        engine::FileUtils::getInstance()->setSearchPaths(searchPaths_);
    }

    // As the loading scene leaves it: the manager listening, the packaged descriptor read.
    void startDownloads() {
        // Counts start again with each start of the manager, so a test that restarts reads the
        // events of its latest run alone.
        heard_.clear();
        downloads()->initListeners();
        ResourcesXMLReader::getInstance()->loadXML(ResourcesXMLReader::kFileName, true);
        const managers::GameEventNames names;
        for (const std::string& name :
             {names.openIsDownloading, names.openStorage, names.openDownload, names.checkVideoBooster}) {
            // The lambda copies the name because the list the loop walks is gone by the time an
            // event arrives.
            listeners_.push_back(director()->getEventDispatcher()->addCustomEventListener(
                name, [this, name](engine::EventCustom*) { ++heard_[name]; }));
        }
    }
    // The list is emptied after the removals, so a second stop, such as the one in TearDown after
    // a restart, does not remove the same pointers twice.
    void stopDownloads() {
        for (auto* listener : listeners_)
            director()->getEventDispatcher()->removeEventListener(listener);
        listeners_.clear();
        DownloadManager::destroyInstance();
    }
    // A new process over the same folders, the clock moved on by `seconds`.
    void restartLater(int64_t seconds) {
        // The clock is read before the restart and set after it, so `seconds` counts from the old
        // run's time whatever the restart does to the device. With 0 the new process starts at the
        // same second.
        stopDownloads();
        const jlong now = device().timeStamp();
        restartOnline();
        device().setTimeStamp(now + seconds);
        device().setAvailableSpace(int64_t{1} << 40);
        startDownloads();
    }

    DownloadManager* downloads() { return DownloadManager::getInstance(); }
    // Looks the name up without inserting it, which keeps the method const and gives 0 for an
    // event that was not raised.
    int heard(const std::string& name) const {
        auto it = heard_.find(name);
        return it == heard_.end() ? 0 : it->second;
    }
    const managers::GameEventNames& events() const { return names_; }

    // What the server serves: the descriptor and the content files.
    void serve(const std::string& name, const std::string& content) {
        serverFolder().write("content/" + name, content);
    }
    // The descriptor is served as one more content file, so it is asked for in the same way as the
    // rest and shows up in fetched() too.
    void serveDescriptor(const std::vector<resource>& files) {
        serve(DownloadManager::kDescriptorName, descriptorXml(files));
    }
    // Reads the names from the recorded initResourceDownload calls, in the order they were made
    // and with repeats. The record starts over with restartLater but not with a second login in
    // the same run.
    std::vector<std::string> fetched() {
        std::vector<std::string> names;
        for (const auto& call : java().cls("com/playerio/PIO").getCalls("initResourceDownload"))
            names.push_back(call.args.empty() ? "" : call.args[0]);
        return names;
    }
    // Looks straight into the final folder, so a packaged copy of the same name does not count as
    // installed.
    bool installed(const std::string& name) { return std::filesystem::exists(device().finalDir() + name); }
    // Reads as the game does, through the search paths, so the result shows which copy wins when
    // both a packaged and an installed one exist.
    std::string readThroughSearchPaths(const std::string& name) {
        return engine::FileUtils::getInstance()->getDataFromFile(name).asString();
    }
    // Logged in and everything asked for has come back.
    void connectAndSettle() {
        // connect() covers the login; the second settle() waits for the descriptor and the files
        // that the login sets off. A failed ASSERT here leaves this helper but not the test that
        // called it.
        useSocialUser("100001");
        ASSERT_TRUE(connect());
        ASSERT_TRUE(settle());
    }

    const std::string newMap_ = "<map version=\"2\"/>\n";
    const std::string newLevel_ = "<level id=\"81\"/>\n";

private:
    std::vector<std::string> searchPaths_;
    std::vector<engine::EventListenerCustom*> listeners_;
    std::map<std::string, int> heard_;
    managers::GameEventNames names_;
};

// entryFor() builds the descriptors with md5Hex, so the digests are held to published answers
// here; otherwise both sides of the download tests could share one mistake.
TEST(DigestsTest, KnownAnswers) {
    EXPECT_EQ(gameUtils::Digests::md5Hex("", 0), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(gameUtils::Digests::md5Hex("abc", 3), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(gameUtils::Digests::sha256Hex("abc", 3),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// The limits are exact: 200 characters pass and 201 do not. A leading dot is fine in a name, but a
// segment that is empty, "." or ".." is refused. The case with a zero byte needs its length of 3
// spelled out, since a plain literal would end at "a", a good name.
TEST(DownloadNamesTest, OnlyRelativePathsOfPlainSegments) {
    const struct {
        std::string name;
        bool safe;
    } cases[] = {
        {"maps/map.xml", true},
        {"levels/fx/a_b-1.png", true},
        {".hidden", true},
        {std::string(200, 'a'), true},
        {std::string(201, 'a'), false},
        {"", false},
        {"/etc/passwd", false},
        {"../outside.xml", false},
        {"levels/../../outside.xml", false},
        {"levels/./a.xml", false},
        {"levels//a.xml", false},
        {"levels/", false},
        {"levels\\a.xml", false},
        {"a b.xml", false},
        {"a;b.xml", false},
        {std::string("a\0b", 3), false},
        {"niveau_\xc3\xa9.xml", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DownloadManager::isSafeName(c.name), c.safe) << c.name;
}

// The packaged descriptor (the bundled one) against remote ones, straight through the comparison.
TEST_F(DownloadManagerTest, TheDescriptorDiffQueuesNewAndChangedNamesOnce) {
    // This is a copy, so it keeps the packaged entries while the cases load other descriptors into
    // the reader.
    const auto packaged = ResourcesXMLReader::getInstance()->getLocalResources();
    ASSERT_GE(packaged.size(), 3u);
    const resource game = packaged[0];
    const resource map = packaged[2];
    // Same name and same size as the packaged map, so the MD5 alone has to make it count as
    // changed.
    const resource changedMap{map.name, "00000000000000000000000000000000", map.bytes};
    const resource level{"levels/level_81.xml", "11111111111111111111111111111111", 10};
    // The comparison goes from the remote list to the local one: a packaged name the remote list
    // lacks is neither queued nor removed. A name listed twice is queued once, and in the last
    // case three bad names drop out while the good one after them is still queued.
    const struct {
        const char* what;
        std::vector<resource> remote;
        std::vector<std::string> queued;
    } cases[] = {
        {"identical", packaged, {}},
        {"one name missing remotely", {game}, {}},
        {"a changed md5", {game, changedMap}, {map.name}},
        {"a new name", {game, level}, {level.name}},
        {"a name listed twice", {level, level}, {level.name}},
        {"the descriptor itself", {{"descriptor.xml", "22222222222222222222222222222222", 5}}, {}},
        {"names the reader keeps but no path may have",
         {{"a b.xml", "3", 1}, {"x;y.xml", "4", 1}, {std::string(201, 'n'), "5", 1}, level},
         {level.name}},
    };
    // Each case starts a fresh manager, because a queue left from the case before would hide names
    // or add to the expected ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stopDownloads();
        startDownloads();
        // No server takes part: the remote descriptor is loaded from disk with false where the
        // packaged one was loaded with true, and compareFiles() sets one against the other.
        const std::string path = serverFolder().write("remote.xml", descriptorXml(c.remote));
        ResourcesXMLReader::getInstance()->loadXML(path, false);
        downloads()->compareFiles();
        EXPECT_EQ(namesOf(downloads()->getQueue()), c.queued);
        EXPECT_EQ(downloads()->isDownloading(), !c.queued.empty());
        EXPECT_EQ(heard(events().openIsDownloading), c.queued.empty() ? 0 : 1);
        // The same descriptor again (read afresh) queues nothing more.
        ResourcesXMLReader::getInstance()->loadXML(path, false);
        downloads()->compareFiles();
        EXPECT_EQ(namesOf(downloads()->getQueue()), c.queued);
    }
}

TEST_F(DownloadManagerTest, AFullCheckedSetIsInstalledAheadOfThePackagedFiles) {
    serve("maps/map.xml", newMap_);
    serve("levels/level_81.xml", newLevel_);
    const auto packaged = ResourcesXMLReader::getInstance()->getLocalResources();
    serveDescriptor(
        {packaged[0], entryFor("maps/map.xml", newMap_), entryFor("levels/level_81.xml", newLevel_)});
    connectAndSettle();

    // The descriptor comes first, then the queue in the descriptor's order. The packaged entry is
    // listed unchanged, so three entries lead to two file requests.
    EXPECT_EQ(fetched(), (std::vector<std::string>{"descriptor.xml", "maps/map.xml", "levels/level_81.xml"}));
    EXPECT_EQ(heard(events().openIsDownloading), 1);
    // The event is raised once for the whole set, not once for each of its two files.
    EXPECT_EQ(heard(events().openDownload), 1);
    EXPECT_TRUE(downloads()->isNewContentReady());
    EXPECT_FALSE(downloads()->isDownloading());
    // After an install the run may ask for a descriptor again, unlike after an identical one,
    // where the flag stays set. ALaterSetIsInstalledAfterAnEarlierOne depends on this.
    EXPECT_FALSE(downloads()->isDescriptorRequested());
    EXPECT_EQ(engine::FileUtils::getInstance()->fullPathForFilename("maps/map.xml"),
              device().finalDir() + "maps/map.xml");
    EXPECT_EQ(readThroughSearchPaths("maps/map.xml"), newMap_);
    EXPECT_EQ(readThroughSearchPaths("levels/level_81.xml"), newLevel_);
    // The checked file does not stay behind in the download folder once it is installed.
    EXPECT_FALSE(std::filesystem::exists(device().downloadDir() + "maps/map.xml"));
    // The installed descriptor is the one the next is compared with.
    EXPECT_EQ(ResourcesXMLReader::getInstance()->getLocalResources().size(), 3u);
}

TEST_F(DownloadManagerTest, AFileWhoseSizeOrMd5DiffersIsRemovedAndNothingIsInstalled) {
    // Each case spoils one value and keeps the other right, so that neither check can stand in for
    // the other.
    const struct {
        const char* what;
        resource listed;
    } cases[] = {
        {"another md5",
         {"maps/map.xml", "0123456789abcdef0123456789abcdef", static_cast<int>(newMap_.size())}},
        {"another size", {"maps/map.xml", entryFor("", newMap_).md5, static_cast<int>(newMap_.size()) + 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Twice the interval puts each case well past the limit on descriptor requests; without it
        // the second case would ask for nothing.
        restartLater(2 * DownloadManager::kCheckInterval);
        serve("maps/map.xml", newMap_);
        serve("levels/level_81.xml", newLevel_);
        serveDescriptor({c.listed, entryFor("levels/level_81.xml", newLevel_)});
        moxiban::testing::LogCapture log;
        connectAndSettle();

        EXPECT_TRUE(log.contains("\"maps/map.xml\" does not match the descriptor's size and md5"));
        EXPECT_EQ(heard(events().openDownload), 0);
        EXPECT_FALSE(downloads()->isNewContentReady());
        // The refused file leaves the set incomplete, so the manager still counts as downloading
        // although nothing more is on its way.
        EXPECT_TRUE(downloads()->isDownloading());
        EXPECT_FALSE(std::filesystem::exists(device().downloadDir() + "maps/map.xml"));
        EXPECT_FALSE(installed("maps/map.xml"));
        // The good file of the set waits for the rest: only a whole set goes in.
        EXPECT_FALSE(installed("levels/level_81.xml"));
        // The game goes on reading the copy it had before.
        EXPECT_NE(readThroughSearchPaths("maps/map.xml"), newMap_);
    }
}

TEST_F(DownloadManagerTest, AnUnsafeNameIsRefusedAndTheRestIsInstalled) {
    serve("levels/level_81.xml", newLevel_);
    // The first entry's size and MD5 are made up and do not matter: the name is refused before the
    // file is asked for, as the list of requests shows.
    serveDescriptor(
        {{"a b.xml", "0123456789abcdef0123456789abcdef", 3}, entryFor("levels/level_81.xml", newLevel_)});
    moxiban::testing::LogCapture log;
    connectAndSettle();

    EXPECT_TRUE(log.contains("\"a b.xml\" is not a plain relative path; refused"));
    EXPECT_EQ(fetched(), (std::vector<std::string>{"descriptor.xml", "levels/level_81.xml"}));
    EXPECT_EQ(heard(events().openDownload), 1);
    EXPECT_TRUE(installed("levels/level_81.xml"));
}

TEST_F(DownloadManagerTest, AFileNobodyAskedForIsRemovedNotInstalled) {
    serve("levels/level_81.xml", newLevel_);
    serve("levels/level_82.xml", newLevel_);
    serveDescriptor({entryFor("levels/level_81.xml", newLevel_)});
    connectAndSettle();
    // As a late answer of an earlier request would leave it.
    const std::string stray = device().downloadDir() + "levels/level_82.xml";
    // The folder may or may not still be there after the install above; create_directories accepts
    // both.
    std::filesystem::create_directories(device().downloadDir() + "levels");
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the native call reports it.
    std::ofstream(stray) << newLevel_;
    // Plays the Java side reporting a finished download. The name is in no descriptor, so the
    // manager has no size or MD5 to hold it to; the step after it lets the game handle the report.
    java().world().callNative("com/playerio/PIO", "nativeFinishDownload", std::string("levels/level_82.xml"));
    step();
    EXPECT_FALSE(std::filesystem::exists(stray));
    EXPECT_FALSE(installed("levels/level_82.xml"));
}

TEST_F(DownloadManagerTest, FreeSpaceOfTheReservePlusTheFilesIsEnoughAndOneByteLessIsNot) {
    const std::string big(3000, 'x');
    serve("levels/level_81.xml", newLevel_);
    serve("levels/big.xml", big);
    // The level text is 17 bytes, so the total is 3017 and the limit is 20971520 + 3017 = 20974537
    // bytes: that much is enough, 20974536 is not.
    const int64_t total = static_cast<int64_t>(newLevel_.size() + big.size());
    serveDescriptor({entryFor("levels/level_81.xml", newLevel_), entryFor("levels/big.xml", big)});
    const struct {
        int64_t free;
        bool enough;
    } cases[] = {{total + kReserve, true}, {total + kReserve - 1, false}, {kReserve - 1, false}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.free);
        restartLater(2 * DownloadManager::kCheckInterval);
        // Must come after restartLater(), which sets the free space back to 1 << 40.
        device().setAvailableSpace(c.free);
        moxiban::testing::LogCapture log;
        connectAndSettle();
        EXPECT_EQ(downloads()->isNotEnoughSpace(), !c.enough);
        EXPECT_EQ(heard(events().openStorage), c.enough ? 0 : 1);
        EXPECT_EQ(log.contains("Not enough space"), !c.enough);
        EXPECT_EQ(heard(events().openDownload), c.enough ? 1 : 0);
        // Three requests are the descriptor and both files. One is the descriptor alone: the space
        // is checked before any file of the set is asked for.
        EXPECT_EQ(fetched().size(), c.enough ? 3u : 1u);
        EXPECT_FALSE(downloads()->isDownloading());
        // Without this the set installed by the first case would count as present, and the later
        // cases would have nothing to fetch and no shortage to report.
        std::filesystem::remove_all(device().finalDir());
    }
}

TEST_F(DownloadManagerTest, TwoLoginsWithinTheHourAskForTheDescriptorOnce) {
    // Near this value floats lie 128 apart, and 1700000123 is not a multiple of 128, so a time
    // stored as a float would show up as a different number below.
    device().setTimeStamp(1700000123);
    serveDescriptor(ResourcesXMLReader::getInstance()->getLocalResources());
    connectAndSettle();
    client().leave();
    // One second short of the interval, in the same process: the second login must not ask again.
    device().setTimeStamp(1700000123 + DownloadManager::kCheckInterval - 1);
    ASSERT_TRUE(connect());
    ASSERT_TRUE(settle());
    EXPECT_EQ(fetched(), std::vector<std::string>{"descriptor.xml"});
    // An identical descriptor raises nothing and stays asked for this run.
    EXPECT_EQ(heard(events().openIsDownloading), 0);
    EXPECT_TRUE(downloads()->isDescriptorRequested());
    // Whole seconds: a float would have kept 1700000128.
    EXPECT_EQ(engine::UserDefault::getInstance()->getDoubleForKey(DownloadManager::kLastTimeKey),
              1700000123.0);

    // The clock still stands one second short, and a new process asks for nothing, so the limit
    // rests on the stored time and not on the manager's memory. One second more makes the interval
    // exact, and that is enough.
    restartLater(0);
    connectAndSettle();
    EXPECT_TRUE(fetched().empty());
    restartLater(1);
    connectAndSettle();
    EXPECT_EQ(fetched(), std::vector<std::string>{"descriptor.xml"});
}

TEST_F(DownloadManagerTest, ALaterSetIsInstalledAfterAnEarlierOne) {
    serve("maps/map.xml", newMap_);
    serve("levels/level_81.xml", newLevel_);
    serveDescriptor({entryFor("maps/map.xml", newMap_), entryFor("levels/level_81.xml", newLevel_)});
    connectAndSettle();
    ASSERT_EQ(heard(events().openDownload), 1);

    const std::string newerMap = "<map version=\"3\"/>\n";
    const std::string level82 = "<level id=\"82\"/>\n";
    serve("maps/map.xml", newerMap);
    serve("levels/level_82.xml", level82);
    // level_81.xml is listed with the same content as in the first set, while the map has changed
    // and level_82.xml is new, so two files are to be fetched.
    serveDescriptor({entryFor("maps/map.xml", newerMap), entryFor("levels/level_81.xml", newLevel_),
                     entryFor("levels/level_82.xml", level82)});
    client().leave();
    device().setTimeStamp(device().timeStamp() + DownloadManager::kCheckInterval);
    ASSERT_TRUE(connect());
    ASSERT_TRUE(settle());

    // The manager was not restarted between the logins, so the count covers both installs.
    EXPECT_EQ(heard(events().openDownload), 2);
    EXPECT_EQ(readThroughSearchPaths("maps/map.xml"), newerMap);
    EXPECT_EQ(readThroughSearchPaths("levels/level_81.xml"), newLevel_);
    EXPECT_EQ(readThroughSearchPaths("levels/level_82.xml"), level82);
    // The second descriptor is compared with the installed one: the first set's unchanged file stays.
    EXPECT_EQ(fetched(), (std::vector<std::string>{"descriptor.xml", "maps/map.xml", "levels/level_81.xml",
                                                   "descriptor.xml", "maps/map.xml", "levels/level_82.xml"}));
}

TEST_F(DownloadManagerTest, AFailingServerInstallsNothingAndALaterRunInstallsTheSet) {
    // The slow case answers 800 ms later than kTimeoutMs, so it stands for a request that runs out
    // of time, not for one that is merely late.
    const struct {
        const char* what;
        backend::BackendServer::Fault fault;
        int delayMs;
    } cases[] = {
        {"error 500", backend::BackendServer::Fault::ServerError, 0},
        {"cut body", backend::BackendServer::Fault::Truncated, 0},
        {"slow", backend::BackendServer::Fault::Slow, static_cast<int>(kTimeoutMs) + 800},
    };
    const std::string level(4000, 'l');
    serve("levels/level_81.xml", level);
    serveDescriptor({entryFor("levels/level_81.xml", level)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restartLater(2 * DownloadManager::kCheckInterval);
        // The fault starts once the descriptor is in, as the files are asked for.
        auto* listener = director()->getEventDispatcher()->addCustomEventListener(
            events().openIsDownloading, [&](engine::EventCustom*) {
                // The scope keeps the fault to content requests, so the session's own requests are
                // still answered and the player stays connected.
                server().setFault(c.fault, c.delayMs, backend::BackendServer::FaultScope::Content);
            });
        connectAndSettle();
        // The listener holds references to this pass's locals, so it has to go before the pass
        // ends.
        director()->getEventDispatcher()->removeEventListener(listener);
        server().setFault(backend::BackendServer::Fault::None);

        EXPECT_EQ(heard(events().openDownload), 0);
        EXPECT_FALSE(installed("levels/level_81.xml"));
        EXPECT_FALSE(std::filesystem::exists(device().downloadDir() + "levels/level_81.xml"));
        // Play goes on online: a file that did not come ends nothing.
        EXPECT_TRUE(managers::FBManager::getInstance()->isPIOConnected());
    }
    // With the fault cleared, the next run past the interval finds the file still missing and
    // fetches it: a failed attempt leaves nothing that blocks a later one.
    restartLater(2 * DownloadManager::kCheckInterval);
    connectAndSettle();
    EXPECT_EQ(heard(events().openDownload), 1);
    EXPECT_EQ(readThroughSearchPaths("levels/level_81.xml"), level);
}

TEST_F(DownloadManagerTest, TheVideoSettingsAreReadWhenTheyArrive) {
    serve("videobooster.xml",
          "<root><videobooster maxPerDay=\"2\" minLevel=\"4\" maxPerSession=\"1\"/></root>");
    // The descriptor matches the packaged one, so the settings file is the one thing left to
    // fetch. It is not listed in the descriptor and is still accepted when it arrives, because
    // initXMLVideoDownload() asked for it.
    serveDescriptor(ResourcesXMLReader::getInstance()->getLocalResources());
    connectAndSettle();
    downloads()->initXMLVideoDownload();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(downloads()->isVideoSettingsLoaded());
    EXPECT_EQ(heard(events().checkVideoBooster), 1);
}

// No login comes before these calls, so both requests must stop before they reach the Java side,
// and the descriptor must not be marked as asked for, or a later login could skip it.
TEST_F(DownloadManagerTest, NothingIsAskedForWithoutTheBackend) {
    downloads()->checkUpdates();
    downloads()->initXMLVideoDownload();
    EXPECT_TRUE(fetched().empty());
    EXPECT_FALSE(downloads()->isDescriptorRequested());
}

}  // namespace
