#pragma once
// An on-screen layer of a local service provider (a house advert, the rating dialog): a tree of
// ordinary UI nodes at the root of the active scene, drawn above the scene's own UI and
// clickable like it. A shown overlay outlives a scene change: the next scene gets it again.
// Modal overlays (a full-screen advert, a dialog) stay above the others, even above one built
// after them.
#include <functional>
#include <string>

#include "platform/Math.h"
#include "platform/Object.h"

namespace ly {

class Node;
class Scene;

class Overlay {
public:
    using Build = std::function<void(Node& root)>;
    Overlay(std::string rootName, Build build, bool modal = false);
    ~Overlay(); ///< takes its nodes off the scene

    /// Builds the tree in the active scene (once) and activates it.
    void show();
    /// Deactivates the tree, keeping it for the next show.
    void hide();
    bool shown() const { return shown_; }
    /// The tree's root while it is in the active scene.
    Node* root() const { return root_.get(); }
    /// Call when a new scene has come up: a shown overlay is built there again.
    void sceneLoaded();

    // Building blocks, in canvas pixels (platform/ui/UiRect.h).
    struct Place {
        Vec2 anchor{0.5f, 0.5f}; ///< anchorMin = anchorMax = pivot
        Vec2 position{0, 0};
        Vec2 size{100, 100};
        Vec2 anchorMax{-1, -1};  ///< set to stretch between anchor and anchorMax
    };
    static Node& element(Node& parent, const std::string& name, const Place& p);
    static void fill(Node& n, Color32 color, float cornerRadius = 0);
    static void label(Node& n, const std::string& text, int fontSize, Color32 color, bool bold = false);
    /// A rounded button with a centred label that calls `onClick` when clicked.
    static Node& button(Node& parent, const std::string& name, const Place& p, const std::string& text,
                        Color32 color, std::function<void()> onClick);

private:
    void raiseModals(Scene& scene);
    std::string rootName_;
    Build build_;
    Ref<Node> root_;
    bool shown_ = false;
    bool modal_ = false;
};

} // namespace ly
