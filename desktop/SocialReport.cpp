/*
 * Brings a logged-in player's social data in and turns it into report lines, in stages that build
 * on each other: login and friends, then scores, then pictures. The first two stages step the host
 * and are bounded in frames; the last drains the main-thread queue and is bounded in real time.
 * The friends are copied between them, and both the picture wait and the report work from that
 * copy.
 */
#include "desktop/SocialReport.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "desktop/GameHost.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "game/services/FBManager.h"
#include "game/services/facebook/AppRequests.h"
#include "game/services/facebook/Facebook.h"
#include "game/services/facebook/PhotoLoader.h"

namespace moxiban::desktop {
namespace {

// 240 frames, allowed to the login wait and again to the score wait, so at most 480 in all.
constexpr int kLoginFrames = 24 * 10;
constexpr auto kPictureWait = std::chrono::seconds(5);

}  // namespace

std::vector<std::string> waitForSocialLogin(GameHost& host) {
    auto* social = managers::FBManager::getInstance();
    // Both conditions must hold to stop early. Logged in but still without friends when the frames
    // run out, the report goes on with the friends the cache has.
    for (int i = 0; i < kLoginFrames && !(social->isLoggedIn() && social->isFriendsReceived()); ++i)
        host.frame();
    if (!social->isLoggedIn()) return {"social: not logged in"};

    auto* cache = vavir::facebook::Facebook::getInstance();
    cache->fetchScores(nullptr);
    for (int i = 0; i < kLoginFrames && cache->isFetching(vavir::facebook::Facebook::FETCH_SCORES); ++i)
        host.frame();

    // The cache's objects last a frame: what is shown is copied now.
    struct Friend {
        std::string id;
        std::string name;
        int score;
    };
    std::vector<Friend> friends;
    for (const auto* user : cache->getFriends())
        friends.push_back({user->getId(), user->getName(), user->getScore()});
    auto* loader = vavir::facebook::PhotoLoader::getInstance();
    // The player's own picture is waited for as well as the friends'.
    auto downloading = [&] {
        if (loader->isDownloading(social->getUserId())) return true;
        for (const Friend& user : friends) {
            if (loader->isDownloading(user.id)) return true;
        }
        return false;
    };
    // The pictures come over the network: their answers are taken from the main-thread queue as a
    // frame would, without moving the game's clock, so a seed still fixes the whole run.
    const auto deadline = std::chrono::steady_clock::now() + kPictureWait;
    while (downloading() && std::chrono::steady_clock::now() < deadline) {
        engine::MainThreadQueue::getInstance().drain();
        std::this_thread::yield();
    }

    std::vector<std::string> lines;
    lines.push_back("social: logged in as " + social->getUserName() + " (" + social->getUserId() +
                    "), friends loaded: " + std::to_string(friends.size()));
    std::string scores;
    // Friends A with 120 and B with 80 give "A 120, B 80"; without friends the line is left out.
    for (const Friend& user : friends)
        scores += (scores.empty() ? "" : ", ") + user.name + " " + std::to_string(user.score);
    if (!scores.empty()) lines.push_back("social: friends' scores: " + scores);
    int pictures = 0;
    const std::filesystem::path folder =
        engine::FileUtils::getInstance()->getWritablePath() + vavir::facebook::PhotoLoader::kFolder;
    // With an error code, a folder that cannot be opened gives an empty range, so the count is 0
    // and nothing is thrown.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".png") ++pictures;
    }
    lines.push_back("social: pictures in " + std::string(vavir::facebook::PhotoLoader::kFolder) + ": " +
                    std::to_string(pictures));
    lines.push_back("social: app requests waiting: " +
                    std::to_string(vavir::facebook::AppRequests::getInstance()->getRequests().size()));
    return lines;
}

}  // namespace moxiban::desktop
