#pragma once
/// An on-screen control of the virtual-input layer: while a pointer holds it, it adds `value`
/// to the named axis ("Vertical", "Horizontal"), so a pedal drives what reads the axis just as a
/// held key would. Several held buttons on one axis add up; the axis is clamped where it is read.
///   { "type": "AxisButton", "axis": "Vertical", "value": 1 }
#include <string>

#include "platform/Component.h"

namespace ly {

class TypeRegistry;

class AxisButton : public Component {
public:
    std::string axis = "Vertical";
    float value = 1;

    static void registerType(TypeRegistry& r);
    void onPointerPress(const PointerEvent& e) override;
    void onPointerRelease(const PointerEvent& e) override;
    void onDisable() override;

private:
    void hold(bool on);
    bool held_ = false;
};

} // namespace ly
