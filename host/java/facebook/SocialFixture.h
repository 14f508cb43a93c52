#pragma once

#include <string>

namespace host::java {

class GraphService;
class SocialSession;

// Plays a social network from a JSON file (the format is in assets/README.md): the player, friends
// with their scores, invitable friends and app requests become the graph service's answers, and a
// player who logged in before starts with a session whose token is kept. Answers "" when the file was
// taken, else what is wrong with it.
std::string loadSocialFixture(const std::string& path, SocialSession& session, GraphService& graph);

}  // namespace host::java
