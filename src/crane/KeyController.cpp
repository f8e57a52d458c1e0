#include "platform/KeyController.h"

#include "platform/Reflect.h"

namespace ly {

void KeyController::registerType(TypeRegistry& r) {
    LY_TYPE(r, KeyController)
        LY_FIELDS(cameraOnMouse, cameraCraneA_B, beepSound, handBrake, headlinghts, turning,
                  uPTruckLift, downTruckLift, rotationCraneLeft, rotationCraneRight, arrowUp,
                  arrowDown, arrowForward_A, arrowBack_B, arrow_AB, hookUp_A, hookDown_B, hook_AB,
                  onOffHook, cargoCapture, rotationHookLeft, rotationHookRight, onOffCrane,
                  supportsFL_A, supportsFL_B, supportsFL_AB, supportsFR_A, supportsFR_B,
                  supportsFR_AB, supportsBL_A, supportsBL_B, supportsBL_AB, supportsBR_A,
                  supportsBR_B, supportsBR_AB, supportsLiftFL_A, supportsLiftFL_B,
                  supportsLiftFL_AB, supportsLiftFR_A, supportsLiftFR_B, supportsLiftFR_AB,
                  supportsLiftBL_A, supportsLiftBL_B, supportsLiftBL_AB, supportsLiftBR_A,
                  supportsLiftBR_B, supportsLiftBR_AB, joinTrailer, openTrailer);
}

} // namespace ly
