/*
 * Builds UI trees in code and keeps them on the current scene. show() makes the tree when there is
 * none and otherwise just switches it on; sceneLoaded() forgets the old tree and builds a new one
 * if the overlay is still wanted. Modal overlays stand in one shared list, so that they can be
 * moved back on top after another overlay is built.
 */
#include "engine/services/Overlay.h"

#include <vector>

#include "engine/core/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace ly {

namespace {
std::vector<Overlay*>& modals() {
    static std::vector<Overlay*> live;
    return live;
}
} // namespace

Overlay::Overlay(std::string rootName, Build build, bool modal)
    : rootName_(std::move(rootName)), build_(std::move(build)), modal_(modal) {
    if (modal_) modals().push_back(this);
}

Overlay::~Overlay() {
    // Must leave the list here, or raiseModals() would follow a dead pointer. The scene owns the
    // tree, so the scene is asked to destroy it.
    std::erase(modals(), this);
    Engine* e = Engine::current();
    if (root_ && e && e->scene()) e->scene()->orderDestroy(root_.get(), 0);
}

void Overlay::show() {
    shown_ = true;
    if (root_) {
        root_->setActive(true);
        return;
    }
    Engine* e = Engine::current();
    Scene* scene = e ? e->scene() : nullptr;
    // shown_ stays true without a scene, so sceneLoaded() builds the tree later.
    if (!scene) return;
    // Built off the scene, then brought to life at once like an instantiated prefab.
    auto tree = std::make_unique<Node>(rootName_);
    auto* rect = tree->addComponent<UiRect>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->size = {0, 0};
    build_(*tree);
    Node* root = scene->adopt(std::move(tree));
    scene->awaken(root);
    root_ = root;
    raiseModals(*scene);
}

void Overlay::raiseModals(Scene& scene) {
    for (Overlay* o : modals())
        if (o != this && o->shown_ && o->root_ && o->root_->scene() == &scene)
            scene.adoptRoot(scene.detachRoot(o->root_.get())); // drawn last, hit first
}

void Overlay::hide() {
    shown_ = false;
    if (root_) root_->setActive(false);
}

void Overlay::sceneLoaded() {
    root_ = nullptr; // went with the old scene
    if (shown_) show();
}

Node& Overlay::element(Node& parent, const std::string& name, const Place& p) {
    Node* n = parent.addChild(name);
    auto* r = n->addComponent<UiRect>();
    // A negative anchorMax.x means a fixed size at one anchor, which is then the pivot too: anchor
    // {1, 1} with position {-16, -16} puts the element's top right corner 16 in from its parent's.
    bool stretch = p.anchorMax.x >= 0;
    r->anchorMin = p.anchor;
    r->anchorMax = stretch ? p.anchorMax : p.anchor;
    r->pivot = stretch ? Vec2{0.5f, 0.5f} : p.anchor;
    r->position = p.position;
    r->size = p.size;
    return *n;
}

void Overlay::fill(Node& n, Color32 color, float cornerRadius) {
    auto* img = n.addComponent<Image>();
    img->color = color;
    if (cornerRadius > 0) {
        img->shape = Image::Shape::Rounded;
        img->cornerRadius = cornerRadius;
    }
}

void Overlay::label(Node& n, const std::string& text, int fontSize, Color32 color, bool bold) {
    auto* t = n.addComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->wrap = true;
    if (bold) t->font = "DejaVuSans-Bold";
}

Node& Overlay::button(Node& parent, const std::string& name, const Place& p, const std::string& text,
                      Color32 color, std::function<void()> onClick) {
    Node& b = element(parent, name, p);
    fill(b, color, 12);
    auto* btn = b.addComponent<Button>();
    btn->clicked.add(btn, std::move(onClick));
    Node& l = element(b, "Label", {{0, 0}, {0, 0}, {0, 0}, {1, 1}});
    // The text size follows the button's height: 72 gives int(30.24), so 30.
    label(l, text, int(p.size.y * 0.42f), Color32{255, 255, 255, 255}, true);
    return b;
}

} // namespace ly
