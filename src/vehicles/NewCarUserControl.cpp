/*
 * Feeds the input axes to the car controller on each physics step.
 */
#include "vehicles/NewCarUserControl.h"

#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "vehicles/NewCarController.h"

namespace ly {

void NewCarUserControl::registerType(TypeRegistry& r) {
    LY_TYPE(r, NewCarUserControl)
        LY_STATE(m_Car);
}

void NewCarUserControl::onCreate() { m_Car = getComponent<NewCarController>(); }

void NewCarUserControl::onPhysicsStep() {
    if (!m_Car) return;
    float h = Input::axis("Horizontal");
    float v = Input::axis("Vertical");
    // Move clamps v both ways: -0.4 becomes accel 0 and brake 0.4, while 0.4 becomes accel 0.4 and
    // brake 0.
    m_Car->Move(h, v, v, 0);
}

} // namespace ly
