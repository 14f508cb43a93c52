#pragma once

// The parts of "publish/preGame_popUp.json" by tag: the pre-game screen's layout, which the won and
// lost popups reuse, each showing the parts it needs.
struct PreGameLayout {
    static constexpr const char* kFile = "publish/preGame_popUp.json";

    static constexpr int kPlay = 10055;
    static constexpr int kPrices = 10138;
    static constexpr int kBoosters = 10163;
    static constexpr int kRetryWin = 10064;
    static constexpr int kContinue = 11028;
    static constexpr int kTitle = 10119;
    static constexpr int kStar1 = 10070;
    static constexpr int kStar2 = 10072;
    static constexpr int kStar3 = 10071;
    // The objective; its first node is 10587.
    static constexpr int kDescription = 10667;
    static constexpr int kDescription1 = 10587;
    // Below the objective; its nodes 10083 and 10578 are the objective's second and third.
    static constexpr int kMore = 10668;
    static constexpr int kDescription2 = 10083;
    static constexpr int kDescription3 = 10578;
    // The lost level: retry, back, the reason and the life lost.
    static constexpr int kLost = 10669;
    static constexpr int kRetry = 10670;
    static constexpr int kBack = 10671;
    static constexpr int kReason = 10727;
    static constexpr int kLife = 10974;
    // The social panel: connect button, its description, the friends' ranking strip.
    static constexpr int kSocial = 10107;
    static constexpr int kSocialButton = 10554;
    static constexpr int kSocialDescription = 10555;
    static constexpr int kStrip = 10576;
};
