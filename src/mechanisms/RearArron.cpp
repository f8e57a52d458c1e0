/*
 * Drives the rear arm in three passes. The first frame finds the drone and reads the four joints'
 * angles into the held rotations. Each frame then walks two tables, held buttons first and key
 * chords second, whose entries pair an input with the step method to call. After the frame the
 * strut pairs are aligned. A step either slides a node between two local points or turns a joint
 * within its limits. Only the key table is given the drone, which FrontLift also reaches through
 * drone().
 */
#include "mechanisms/RearArron.h"

#include "mechanisms/HydraulicKeys.h"
#include "platform/ClampedJoint.h"
#include "platform/Node.h"
#include "platform/StepToward.h"
#include "platform/StrutPair.h"
#include "platform/Time.h"

namespace ly {

namespace {
// Kept in the order of the four RotAxis enums, 0 to 2, because the enum's int value is what the
// turn methods pass on as the axis.
const std::vector<std::string> kAxes = {"XAxis", "YAxis", "ZAxis"};

using Self = RearArron;
// Button flags in the order they run, before the keys.
constexpr HeldMotion<Self> kButtons[] = {
    {&Self::solindir, &Self::RearliftdowenL},   {&Self::solkaldir, &Self::RearliftupL},
    {&Self::sagindir, &Self::RearliftdowenR},   {&Self::sagkaldir, &Self::RearliftupR},
    {&Self::kepceac, &Self::Arrow1up},          {&Self::kepcekapat, &Self::Arrow1dowen},
    {&Self::kepcesol, &Self::Arrow0up},         {&Self::kepcesag, &Self::Arrow0dowen},
    {&Self::bombirileri, &Self::Arrow2up},      {&Self::bombirgeri, &Self::Arrow2dowen},
    {&Self::bomikiileri, &Self::Arrow3up},      {&Self::bomikigeri, &Self::Arrow3dowen},
    {&Self::bombac, &Self::Arrow2up},           {&Self::bombkapat, &Self::Arrow2dowen},
    {&Self::arkakovaac, &Self::Arrow4up},       {&Self::arkakovakapat, &Self::Arrow4dowen},
};
// One block per direction of each mechanism, in the order they run.
constexpr HydraulicKeyBlock<Self> kKeys[] = {
    {&Self::KeyFOR_L, &Self::KeyAB_L, &Self::RearliftupL},
    {&Self::KeyBAK_L, &Self::KeyAB_L, &Self::RearliftdowenL},
    {&Self::KeyFOR_R, &Self::KeyAB_R, &Self::RearliftupR},
    {&Self::KeyBAK_R, &Self::KeyAB_R, &Self::RearliftdowenR},
    {&Self::KeyFOR_Arrow, &Self::KeyAB_Arrow, &Self::Arrow0up},
    {&Self::KeyBAK_Arrow, &Self::KeyAB_Arrow, &Self::Arrow0dowen},
    {&Self::KeyFOR_Arrow1, &Self::KeyAB_Arrow1, &Self::Arrow1up},
    {&Self::KeyBAK_Arrow1, &Self::KeyAB_Arrow1, &Self::Arrow1dowen},
    {&Self::KeyFOR_Arrow2, &Self::KeyAB_Arrow2, &Self::Arrow2up},
    {&Self::KeyBAK_Arrow2, &Self::KeyAB_Arrow2, &Self::Arrow2dowen},
    {&Self::KeyFOR_Arrow3, &Self::KeyAB_Arrow3, &Self::Arrow3up},
    {&Self::KeyBAK_Arrow3, &Self::KeyAB_Arrow3, &Self::Arrow3dowen},
    {&Self::KeyFOR_Arrow4, &Self::KeyAB_Arrow4, &Self::Arrow4up},
    {&Self::KeyBAK_Arrow4, &Self::KeyAB_Arrow4, &Self::Arrow4dowen},
    {&Self::KeyFOR_Arrow5, &Self::KeyAB_Arrow5, &Self::Arrow5up},
    {&Self::KeyBAK_Arrow5, &Self::KeyAB_Arrow5, &Self::Arrow5dowen},
};
} // namespace

void RearArron::registerType(TypeRegistry& r) {
    auto b = LY_TYPE(r, RearArron);
    registerSideFields(b);
    // audioF is registered as state because onFirstFrame fills it in. The closing validate check
    // reports a missing sound source, without which the arm still moves but no pitch is ever set.
    b LY_REF(arrow0, Required)
      LY_FIELDS(KeyFOR_Arrow, KeyAB_Arrow, KeyBAK_Arrow, forwardPos_Arrow, rearPos_Arrow, speedRear_Arron)
      LY_REF(Arrow1, Required)
      LY_FIELDS(KeyFOR_Arrow1, KeyAB_Arrow1, KeyBAK_Arrow1, speedRear_Arrow1, minValue_Arrow1,
                maxValue_Arrow1, myRotation_Arrow1)
      LY_ENUM(myRotAxis_Arrow1, kAxes)
      LY_REF(Arrow2, Required)
      LY_FIELDS(KeyFOR_Arrow2, KeyAB_Arrow2, KeyBAK_Arrow2, speedRear_Arrow2, minValue_Arrow2,
                maxValue_Arrow2, myRotation_Arrow2)
      LY_ENUM(myRotAxis_Arrow2, kAxes)
      LY_REF(Arrow3, Required)
      LY_FIELDS(KeyFOR_Arrow3, KeyAB_Arrow3, KeyBAK_Arrow3, speedRear_Arrow3, minValue_Arrow3,
                maxValue_Arrow3, myRotation_Arrow3)
      LY_ENUM(myRotAxis_Arrow3, kAxes)
      LY_REF(Arrow4, Required)
      LY_FIELDS(KeyFOR_Arrow4, KeyAB_Arrow4, KeyBAK_Arrow4, speedRear_Arrow4, minValue_Arrow4,
                maxValue_Arrow4, myRotation_Arrow4)
      LY_ENUM(myRotAxis_Arrow4, kAxes)
      LY_REF(arrow5, Required)
      LY_FIELDS(KeyFOR_Arrow5, KeyAB_Arrow5, KeyBAK_Arrow5, forwardPos_Arrow5, rearPos_Arrow5,
                speedRear_Arron5)
      LY_REF(Piston1F, Required) LY_REF(Piston2F, Required) LY_REF(Piston1G, Required)
      LY_REF(Piston2G, Required) LY_REF(Piston1B, Required) LY_REF(Piston2B, Required)
      LY_REF(Piston1D, Required) LY_REF(Piston2D, Required) LY_REF(Piston1C, Required)
      LY_REF(Piston2C, Required) LY_REF(Det1D, Required) LY_REF(Det2D, Required)
      LY_REF(Det1C, Required) LY_REF(Det2C, Required)
      LY_STATE(audioF)
      LY_FIELDS(solkaldir, solindir, sagkaldir, sagindir, kepceac, kepcekapat, kepcesol, kepcesag,
                bombirileri, bombirgeri, bomikiileri, bomikigeri, bombac, bombkapat, arkakovaac,
                arkakovakapat)
      LY_METHODS(arkakaldirbuton, arkakaldirbutondur, arkaindirbuton, arkaindirdurbuton, kepcebirac,
                 kepcebiracdur, kepcekapats, kepcekapatdur, arkakepcesabirsol, arkakepcesabirsoldur,
                 arkakepcesabitsag, arkakepcesabitsagdur, bombirileriac, bombirileriacdur, bombirgeriac,
                 bombirgeriacdur, bomikiileriac, bomikiileriacdur, bomikigeriac, bomikigeriacdur,
                 bomkokac, bombacdur, bomkokkapat, bombkokkapatdur, arkabomacs, arkabomacdur,
                 arkabomkapat, arkabomkapatdur)
      LY_METHODS(RearliftupL, RearliftdowenL, RearliftupR, RearliftdowenR, Arrow0up, Arrow0dowen,
                 Arrow1up, Arrow1dowen, Arrow2up, Arrow2dowen, Arrow3up, Arrow3dowen, Arrow4up,
                 Arrow4dowen, Arrow5up, Arrow5dowen)
      .validate(requireOwnDrone<RearArron>);
}

void RearArron::onFirstFrame() {
    audioF = getComponent<AudioSource>();
    // Signed angles let a joint be compared with limits on both sides of zero: 350 degrees is held
    // as -10, inside a range of -35 to 40. An unset joint keeps its configured rotation.
    auto read = [](const Ref<Node>& joint, Vec3& angles) {
        if (joint) angles = signedAngles(joint->localEulerAngles());
    };
    read(Arrow1, myRotation_Arrow1);
    read(Arrow2, myRotation_Arrow2);
    read(Arrow3, myRotation_Arrow3);
    read(Arrow4, myRotation_Arrow4);
}

void RearArron::onFrame() {
    // Inputs for one joint add up. With bombirileri, bombac and the KeyFOR_Arrow2 chord all held,
    // Arrow2up runs three times: at 20 degrees per second and a 0.02 s frame that is 1.2 degrees
    // instead of 0.4, short of the limit.
    runHeldMotions(*this, kButtons);
    // The last block to set the pitch wins the frame. Releasing KeyBAK_Arrow5, the final block,
    // while the boom chord is held gives 1.0 for that frame and 1.14 again on the next.
    runHydraulicKeyBlocks(*this, kKeys, drone());
}

// The struts' mounts may ride on joints and slides moved in onFrame, so aligning them before those
// steps would leave them a frame behind.
void RearArron::onAfterFrame() {
    alignStrutPair(Piston1F.get(), Piston2F.get());
    alignStrutPair(Piston1G.get(), Piston2G.get());
    alignStrutPair(Piston1B.get(), Piston2B.get());
    alignStrutPair(Piston1C.get(), Piston2C.get());
    alignStrutPair(Piston1D.get(), Piston2D.get());
    alignStrutPair(Det1D.get(), Det2D.get());
    alignStrutPair(Det1C.get(), Det2C.get());
}

// The two slides have no held copy of their position, unlike the joints; each step is given the
// node itself and the end to approach.
void RearArron::Arrow0up() { stepLocalToward(arrow0.get(), forwardPos_Arrow, speedRear_Arron, Time::deltaTime()); }
void RearArron::Arrow0dowen() { stepLocalToward(arrow0.get(), rearPos_Arrow, speedRear_Arron, Time::deltaTime()); }
void RearArron::Arrow5up() { stepLocalToward(arrow5.get(), forwardPos_Arrow5, speedRear_Arron5, Time::deltaTime()); }
void RearArron::Arrow5dowen() { stepLocalToward(arrow5.get(), rearPos_Arrow5, speedRear_Arron5, Time::deltaTime()); }

// The joints take their limits as they stand: reversed limits are not put in order here.
void RearArron::turnArrow1(float sign) {
    // The sign sets the direction and the frame time scales the step. The limits are passed on
    // unsorted, unlike in RotatePosA, which orders its own first, so minValue_Arrow1 must be
    // configured no greater than maxValue_Arrow1.
    stepClampedJoint(Arrow1.get(), myRotation_Arrow1, int(myRotAxis_Arrow1),
                     sign * speedRear_Arrow1 * Time::deltaTime(), minValue_Arrow1, maxValue_Arrow1);
}
void RearArron::turnArrow2(float sign) {
    stepClampedJoint(Arrow2.get(), myRotation_Arrow2, int(myRotAxis_Arrow2),
                     sign * speedRear_Arrow2 * Time::deltaTime(), minValue_Arrow2, maxValue_Arrow2);
}
void RearArron::turnArrow3(float sign) {
    // The axis enum doubles as a component index: ZAxis gives 2, so the step works on the z angle
    // of myRotation_Arrow3.
    stepClampedJoint(Arrow3.get(), myRotation_Arrow3, int(myRotAxis_Arrow3),
                     sign * speedRear_Arrow3 * Time::deltaTime(), minValue_Arrow3, maxValue_Arrow3);
}
void RearArron::turnArrow4(float sign) {
    stepClampedJoint(Arrow4.get(), myRotation_Arrow4, int(myRotAxis_Arrow4),
                     sign * speedRear_Arrow4 * Time::deltaTime(), minValue_Arrow4, maxValue_Arrow4);
}

} // namespace ly
