#pragma once
/// Creating, finding, messaging and destroying scene objects from game code.
#include <string>
#include <string_view>

#include "platform/Asset.h"
#include "platform/Math.h"
#include "platform/Reflect.h"

namespace ly {

class Node;
class Object;

namespace World {
/// Places a copy of a prefab in the active scene (under parent when given). Its components'
/// onCreate hooks have run when this returns. nullptr (and a log line) when the prefab is broken.
Node* instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Node* parent = nullptr);
/// A new empty node (a scene root when parent is nullptr).
Node* createNode(std::string name, Node* parent = nullptr);
/// Orders a node or component destroyed at the end of this frame, or after a delay of game
/// time; when several orders exist the first one due wins.
void destroy(Object* target, float delaySeconds = 0);
/// The first active node with this tag, in scene order; nullptr when none.
Node* findWithTag(std::string_view tag);
/// Calls the operation of this name on every behaviour of the node that has one; logs an
/// error when none does.
void sendMessage(Node& node, std::string_view method, const MethodArg& arg = {});
} // namespace World

} // namespace ly
