// The game from its start as the runner shows it without a level: typed commands and the automatic
// player, on a fresh device and data folder.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "desktop/StartPlay.h"
#include "host/java/app/DBHelper.h"
#include "host/jvm/World.h"
#include "support/StartHost.h"
#include "support/TypedStart.h"

namespace {

class StartSessions : public moxiban::testing::StartHostTest {
protected:
    // The transcript of the commands typed at the start; `status` gets the exit status.
    std::string typed(const std::string& commands, int& status) {
        return moxiban::testing::typedAtStart(*host, commands, &status);
    }
    // The input stream is empty, so whatever the transcript holds comes from the automatic player
    // and not from typed commands.
    std::string automatic(int& status) {
        std::istringstream in;
        std::ostringstream out;
        moxiban::desktop::StartPlay play(*host, in, out, false);
        status = play.autoplay();
        return out.str();
    }
};

TEST_F(StartSessions, TypedCommandsLeadFromTheMenuThroughTheStoryToTheMapAndTheBackKeyEndsIt) {
    // Starts at a value that is not a success, so the 0 expected below has to come from the
    // session itself.
    int status = -1;
    // The third "tap continue" comes when the story has closed, so it is answered with the map's
    // own buttons. "wait abc" has no number to read, and "help" stands after "back" to show where
    // reading stops.
    const std::string transcript = typed(
        "tap play\ntap continue\nwait 0.5\ntap continue\ntap continue\ntap nothing\nwait abc\nback\nhelp\n",
        status);
    EXPECT_EQ(status, 0);
    expectInOrder(
        transcript,
        {"screen: loading: LOADING", "screen: main menu: PLAY", "  buttons: play (", "> tap play",
         "popup: story: page 1: Grandma left you her old diner!", "  buttons: continue (", "> tap continue",
         "popup: story: page 2: ", "> tap continue", "popup closed: story", "screen: map", "> tap continue",
         "no button 'continue' here; buttons: lives (the lives popup)", "no button 'nothing' here",
         "wait: expected seconds above 0", "> back", "the game ended its process (the back key)"});
    // Commands that are read are echoed after "> ", so a missing echo means the line was never
    // taken from the input.
    EXPECT_EQ(transcript.find("> help"), std::string::npos) << "nothing is read once the game has ended";
    EXPECT_EQ(host->endCount(), 1);
    EXPECT_FALSE(host->world().find<host::java::DBHelper>()->isOpen());
}

TEST_F(StartSessions, TheNewsOpensFromTheMapAndSaysWhenItHasNoPage) {
    int status = -1;
    const std::string transcript =
        typed("tap play\ntap continue\ntap continue\ntap news\ntap continue\nquit\n", status);
    EXPECT_EQ(status, 0);
    // "screen: map" is expected twice, before the news opens and after it closes, so the order of
    // the parts matters as much as their presence.
    expectInOrder(
        transcript,
        {"screen: map", "> tap news", "popup: news: What's new / No news right now. / Play / no page",
         "  buttons: continue (back to the map)", "> tap continue", "popup closed: news", "screen: map"});
}

TEST_F(StartSessions, TheAutomaticPlayerReachesTheMapThroughTheStoryTheFirstTimeOnly) {
    int status = -1;
    expectInOrder(automatic(status),
                  {"screen: main menu", "> tap play", "popup: story: page 1", "> tap continue",
                   "popup: story: page 2", "> tap continue", "screen: map"});
    EXPECT_EQ(status, 0);

    // A new start over the data the first run left behind, in which the story is already seen.
    startHost();
    const std::string again = automatic(status);
    EXPECT_EQ(status, 0);
    expectInOrder(again, {"> tap play", "screen: map"});
    // expectInOrder() checks what is there, not what else came between, so the story's absence
    // needs its own check.
    EXPECT_EQ(again.find("popup: story"), std::string::npos) << again;
}

}  // namespace
