#pragma once
/// The tutorials' animated panel: shown and switched to its state "panel".

namespace ly {
class Node;
namespace TutorialPanel {
void show(Node* panel);
}
} // namespace ly
