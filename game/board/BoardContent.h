#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

// The board's content services in one place: skeletal animations, particle effects and sound
// effects, by the names the content gives them (its layouts are read through `LayoutParts`).
namespace boardcontent {

enum class MovementEvent { START, COMPLETE, LOOP_COMPLETE };
using MovementCallback = std::function<void(MovementEvent type, const std::string& movement)>;

// A skeletal animation node (autoreleased) of the named armature.
engine::Node* createArmature(const std::string& name);
// durationTo and loop -1: the movement's own settings.
void play(engine::Node* armature, const std::string& movement, int durationTo = -1, int loop = -1);
void stop(engine::Node* armature);
void setSpeedScale(engine::Node* armature, float speed);
float getSpeedScale(engine::Node* armature);
// An empty callback clears it.
void setMovementCallback(engine::Node* armature, MovementCallback callback);
// The movement last played ("" before any).
std::string currentMovement(engine::Node* armature);

// A particle effect (autoreleased) that removes itself from its parent when it is done.
engine::Node* createParticle(const std::string& plist);

// Reads a particle effect's and a sound effect's descriptors now, for effects a level will show.
void preloadParticle(const std::string& plist);
void preloadEffect(const std::string& path);

// Plays a sound effect once; answers its id.
int playEffect(const std::string& path);

}  // namespace boardcontent
