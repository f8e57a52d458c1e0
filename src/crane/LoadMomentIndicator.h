#pragma once
/// The operator's load display of the truck crane: working radius, boom length, hook height,
/// the load on the hook and what the crane may lift at this radius, from its load chart (one
/// chart for the outriggers set, one for standing on its tyres). Its gauge warns from 90 % of
/// the chart and at 100 % cuts off the motions that would raise the load moment further:
/// lowering the boom, extending it and hauling in the rope. Lowering the load, raising and
/// retracting the boom and slewing stay free, so the operator can always get back inside.
///
///   { "type": "LoadMomentIndicator", "craneControllerScript": "/TruckCrane",
///     "chartRadius": [3, 6, 10], "chartOnOutriggers": [20000, 9000, 4500],
///     "chartOnTyres": [6000, 3000, 1200], "loads": ["/Crate/Load"] }
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Instance.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace ly {

class CraneController;
class Image;
class Props;
class Text;
class TypeRegistry;

class LoadMomentIndicator : public Behaviour {
public:
    static inline SharedInstance<LoadMomentIndicator> current; ///< the crane yard's display

    Ref<CraneController> craneControllerScript; ///< the crane it watches and cuts off
    Ref<Node> boomHead;                         ///< where the rope leaves the boom
    std::vector<Ref<Props>> loads;              ///< the loads that can hang on the hook
    std::vector<float> chartRadius;             ///< m, rising
    std::vector<float> chartOnOutriggers;       ///< kg at each chart radius, outriggers set
    std::vector<float> chartOnTyres;            ///< kg at each chart radius, on the tyres
    bool cutOff = true;                         ///< false: the sandbox, where nothing is stopped
    float warnShare = 0.9f;                     ///< share of the chart from which the gauge warns
    float setTolerance = 0.05f;                 ///< m from an outrigger's set position that counts as set
    Ref<Text> radiusText, boomText, heightText, loadText, capacityText, momentText;
    Ref<Image> gauge;                           ///< filled to the share of the chart in use
    Color32 okColor{80, 220, 110, 255};
    Color32 warnColor{255, 190, 40, 255};
    Color32 stopColor{255, 70, 60, 255};

    /// Capacity at a radius from a chart, kg: straight lines between the chart's points, the
    /// first value inside the first radius, nothing beyond the last one.
    static float capacityAt(const std::vector<float>& radii, const std::vector<float>& kg, float radius);
    /// Whether the crane may make a motion that raises its load moment (lowering or extending
    /// the boom, hauling in the rope); always true without a display for it or in the sandbox.
    static bool mayRaiseMoment(const CraneController& crane);

    bool outriggersSet() const;
    float workingRadius() const { return radius; }
    float loadOnHook() const { return load; }
    /// m from the hook's tip, or the underside of its load, down to what lies below.
    float hookClearance() const { return height; }
    float capacity() const { return capacityNow; }
    /// Load over capacity (1 = at the chart's limit).
    float momentShare() const { return share; }

    void onCreate() override;
    void onFrame() override;

    static void registerType(TypeRegistry& r);

private:
    void measure();
    void show();
    float hookHeight() const;

    float radius = 0;      // m from the slew axis to the boom head, across the ground
    float boomLength = 0;  // m from the boom's pivot to its head
    float height = 0;      // m from the hook (or its load) down to what lies below
    float load = 0;        // kg hanging on the hook
    float capacityNow = 0; // kg the chart allows at this radius
    float share = 0;
    bool set_Bool = false; // the outriggers are set
};

} // namespace ly
