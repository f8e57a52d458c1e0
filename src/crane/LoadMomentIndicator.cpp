/*
 * Measures the crane's working radius, boom length, hook height and hanging mass each frame, and
 * divides that mass by the capacity its chart gives for the radius. The resulting share drives the
 * readouts, the gauge and the answer of mayRaiseMoment, which reads the share left by the last
 * measurement and measures nothing itself. Loads count only while their cargoCapture_Bool is
 * false, and the outriggers' positions choose between the two charts.
 */
#include "crane/LoadMomentIndicator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "crane/CraneController.h"
#include "crane/Props.h"
#include "platform/Collider.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Reflect.h"
#include "platform/RigidBody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ly {

namespace {
constexpr float kHookDrop = 0.95f; // m from the hook body's origin down to its underside
constexpr float kFarBelow = 200;   // m a height ray looks down

std::string format(const char* pattern, float value) {
    char s[64];
    std::snprintf(s, sizeof s, pattern, value);
    return s;
}

void write(const Ref<Text>& t, const std::string& s, Color32 c) {
    if (!t) return;
    t->text = s;
    t->color = c;
}

bool near(const Node* part, Vec3 target, float tolerance) {
    return part && (part->localPosition() - target).length() <= tolerance;
}
} // namespace

void LoadMomentIndicator::registerType(TypeRegistry& r) {
    using L = LoadMomentIndicator;
    LY_TYPE(r, LoadMomentIndicator)
        LY_REF(craneControllerScript, Required)
        LY_FIELDS(boomHead, loads, chartRadius, chartOnOutriggers, chartOnTyres, cutOff)
        LY_FIELD(warnShare).range(0, 1)
        LY_FIELD(setTolerance).range(0, 1).unit("m")
        LY_FIELDS(radiusText, boomText, heightText, loadText, capacityText, momentText, gauge)
        LY_FIELDS(okColor, warnColor, stopColor)
        LY_STATES(radius, boomLength, height, load, capacityNow, share, set_Bool)
        .validate([](L& l, std::vector<FieldProblem>& out) {
            size_t n = l.chartRadius.size();
            if (l.chartOnOutriggers.size() != n || l.chartOnTyres.size() != n)
                out.push_back({"chartRadius", "the two charts need one capacity per chart radius"});
            // Equal neighbours pass this test; capacityAt copes with them.
            if (!std::is_sorted(l.chartRadius.begin(), l.chartRadius.end()))
                out.push_back({"chartRadius", "chart radii must rise"});
        });
}

// Gives the first capacity at or inside the first radius and 0 beyond the last or for an empty
// chart. Between entries it interpolates: radii 3 and 5 with 10000 and 6000 kg give 8000 kg at 4.
float LoadMomentIndicator::capacityAt(const std::vector<float>& radii, const std::vector<float>& kg, float r) {
    size_t n = std::min(radii.size(), kg.size());
    if (n == 0 || r > radii[n - 1]) return 0;
    if (r <= radii[0]) return kg[0];
    size_t i = 1;
    while (radii[i] < r) ++i;
    // The checks above leave radii[i - 1] < r <= radii[i], so i stays in range and the divisor is
    // above zero even when radii repeat.
    float t = (r - radii[i - 1]) / (radii[i] - radii[i - 1]);
    return kg[i - 1] + (kg[i] - kg[i - 1]) * t;
}

// Limits only the crane this indicator watches, and only with cutOff on. Exactly full load already
// refuses: a share of 1 is not below 1.
bool LoadMomentIndicator::mayRaiseMoment(const CraneController& crane) {
    const LoadMomentIndicator* l = current.get();
    if (!l || l->craneControllerScript.get() != &crane || !l->cutOff) return true;
    return l->share < 1;
}

void LoadMomentIndicator::onCreate() { current.set(this); }

// All eight parts must be within setTolerance of their targets. A part that is not set fails
// near(), which leaves the crane on the tyre chart.
bool LoadMomentIndicator::outriggersSet() const {
    const CraneController* c = craneControllerScript.get();
    if (!c) return false;
    const CraneController& k = *c;
    float tol = setTolerance;
    return near(k.rackFL, k.uPRackFL, tol) && near(k.rackFR, k.uPRackFR, tol) && near(k.rackBL, k.uPRackBL, tol) &&
           near(k.rackBR, k.uPRackBR, tol) && near(k.supportFL, k.forSupportFL, tol) &&
           near(k.supportFR, k.forSupportFR, tol) && near(k.supportBL, k.forSupportBL, tol) &&
           near(k.supportBR, k.forSupportBR, tol);
}

float LoadMomentIndicator::hookHeight() const {
    const CraneController* c = craneControllerScript.get();
    if (!c || !c->hook) return 0;
    // Under a load, the height is that of the load's underside; otherwise of the hook's tip.
    // The ray looks through the hook and what hangs on it.
    std::vector<const Node*> hanging = {c->hook.get()};
    Vec3 from = c->hook->position() - Vec3(0, kHookDrop, 0);
    for (auto& p : loads) {
        if (!p || p->cargoCapture_Bool) continue;
        // A load is measured from its node's origin, without kHookDrop. With several hanging, the
        // last in the list sets the starting point, but all are skipped by the ray.
        from = p->node().position();
        hanging.push_back(&p->node());
    }
    auto onRope = [&hanging](const Collider& col) {
        for (const Node* h : hanging)
            if (&col.node() == h || col.node().isChildOf(h)) return true;
        return false;
    };
    RaycastHit hit;
    // The ray starts 0.05 m higher so that a load touching the ground still finds it; a hit at
    // 2.05 m gives 2 m. No hit within kFarBelow also reads 0.
    if (!Physics::raycastPast(from + Vec3(0, 0.05f, 0), Vec3(0, -1, 0), hit, kFarBelow, onRope)) return 0;
    return std::max(hit.distance - 0.05f, 0.0f);
}

void LoadMomentIndicator::measure() {
    const CraneController* c = craneControllerScript.get();
    Node* head = boomHead.get();
    if (!c || !head) return;
    Vec3 axis = c->rotationCrane ? c->rotationCrane->position() : node().position();
    Vec3 tip = head->position();
    // Only the horizontal distance counts: a tip 6 m along x and 8 m along z from the slewing axis
    // gives 10 m, whatever its height.
    radius = Vec2(tip.x - axis.x, tip.z - axis.z).length();
    boomLength = c->arrow0 ? (tip - c->arrow0->position()).length() : 0;
    height = hookHeight();
    load = 0;
    for (auto& p : loads)
        if (p && !p->cargoCapture_Bool)
            if (auto* b = p->getComponent<RigidBody>()) load += b->mass;
    set_Bool = outriggersSet();
    capacityNow = capacityAt(chartRadius, set_Bool ? chartOnOutriggers : chartOnTyres, radius);
    // With no capacity, a load makes the share infinite and so over the limit, while an empty hook
    // gets 0 and may still move past the chart's end.
    share = capacityNow > 0 ? load / capacityNow : (load > 0 ? INFINITY : 0);
}

void LoadMomentIndicator::show() {
    Color32 c = share >= 1 ? stopColor : share >= warnShare ? warnColor : okColor;
    Color32 plain{255, 255, 255, 255};
    write(radiusText, format("Yar\u0131\u00e7ap %.1f m", radius), plain);
    write(boomText, format("Bom %.1f m", boomLength), plain);
    write(heightText, format("Kanca %.1f m", height), plain);
    write(loadText, format("Y\u00fck %.2f t", load / 1000), plain);
    write(capacityText, format(set_Bool ? "Kapasite %.2f t (ayaklar)" : "Kapasite %.2f t (lastik)", capacityNow / 1000),
          plain);
    // An infinite share has no percentage to print, so it shows as dashes with a full gauge, and
    // still takes stopColor.
    std::string moment = std::isfinite(share) ? format("Moment %.0f %%", share * 100) : "Moment --";
    if (share >= 1) moment += cutOff ? "  DURDU" : "  S\u0130N\u0130R YOK";
    write(momentText, moment, c);
    if (gauge) {
        gauge->fillAmount = std::isfinite(share) ? clamp(share, 0.0f, 1.0f) : 1.0f;
        gauge->color = c;
    }
}

void LoadMomentIndicator::onFrame() {
    // Measuring comes first so that the texts show this frame's values.
    measure();
    show();
}

} // namespace ly
