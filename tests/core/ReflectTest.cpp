// The field table a component's registration builds: names taken from members, nested members,
// private state, enums, assets typed by their class, ranges and units, bases and operations.
#include <gtest/gtest.h>

#include "platform/AudioClip.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly::test {
namespace {

// Has no registration of its own; ReflectSample exposes its members one by one under dotted names
// such as "suspension.spring".
struct Spring {
    float spring = 0;
    float damper = 0;
};
enum class Mode { Off, Slow, Fast };

class ReflectBase : public Behaviour {
public:
    float baseSpeed = 1;
    void stop() { stopped = true; }
    bool stopped = false;
    // Each test passes a fresh registry, so the tests cannot see one another's types. The base has
    // to be registered before the class that names it.
    static void registerType(TypeRegistry& r) {
        // The range and unit follow LY_FIELD directly and so belong to baseSpeed. The member
        // stopped is left out, so it appears in no field list.
        LY_TYPE(r, ReflectBase) LY_FIELD(baseSpeed).range(0, 10).unit("m/s") LY_METHOD(stop);
    }
};

class ReflectSample : public ReflectBase {
public:
    int count = 0;
    Vec3 target;
    Spring suspension;
    Mode mode = Mode::Slow;
    Ref<Node> pivot;
    Asset<AudioClip> clip;
    std::string lastText;
    void say(std::string t) { lastText = t; }
    static void registerType(TypeRegistry& r) {
        // Naming the base brings in its fields and operations. Because this is a static member
        // function, it may also reach the private member secret.
        LY_TYPE(r, ReflectSample).base<ReflectBase>()
            LY_FIELDS(count, target, suspension.spring, suspension.damper)
            LY_ENUM(mode, {"Off", "Slow", "Fast"})
            LY_REF(pivot, Required)
            LY_FIELD(clip)
            LY_STATE(secret)
            LY_METHODS(say);
    }

private:
    bool secret = true;
};

// Has no registerType, so a registry cannot know it when OrphanChild names it as base.
class Unregistered : public Behaviour {};
class OrphanChild : public Unregistered {
public:
    static void registerType(TypeRegistry& r) { LY_TYPE(r, OrphanChild).base<Unregistered>(); }
};

TEST(Reflect, FieldsAreNamedAfterTheirMembersAndReachThem) {
    TypeRegistry r;
    ReflectBase::registerType(r);
    ReflectSample::registerType(r);
    const TypeInfo* t = r.find("ReflectSample");
    ASSERT_NE(t, nullptr);
    std::vector<std::string> names;
    for (auto& f : t->fields) names.push_back(f.name);
    // The order matters here: the base's fields come first, then the type's own in the order of
    // registration. The unregistered lastText is absent.
    EXPECT_EQ(names, (std::vector<std::string>{"baseSpeed", "count", "target", "suspension.spring",
                                               "suspension.damper", "mode", "pivot", "clip",
                                               "secret"}));
    ReflectSample s;
    // Comparing addresses shows that the dotted name leads through the nested struct to the member
    // of this very object.
    EXPECT_EQ(t->findField("suspension.damper")->addr(&s), &s.suspension.damper);
    EXPECT_EQ(t->findField("baseSpeed")->addr(&s), &s.baseSpeed);
    EXPECT_EQ(t->findField("mode")->kind, FieldKind::Enum);
    EXPECT_EQ(t->findField("mode")->enumNames.size(), 3u);
    EXPECT_TRUE(t->findField("pivot")->isRequired());
    EXPECT_TRUE(t->findField("pivot")->refIsNode);
    EXPECT_TRUE(t->findField("secret")->isPrivate());
    // The asset's type name comes from the member's declared type, as the registration gives none.
    EXPECT_EQ(t->findField("clip")->refType, "AudioClip");
}

TEST(Reflect, RangesAndUnitsStayWithTheirField) {
    TypeRegistry r;
    ReflectBase::registerType(r);
    ReflectSample::registerType(r);
    const FieldInfo* speed = r.find("ReflectSample")->findField("baseSpeed");
    EXPECT_TRUE(speed->hasRange());
    EXPECT_EQ(speed->min, 0);
    EXPECT_EQ(speed->max, 10);
    EXPECT_EQ(speed->unit, "m/s");
    // count is registered without a range, so the base field's range must not spill over to it.
    EXPECT_FALSE(r.find("ReflectSample")->findField("count")->hasRange());
}

TEST(Reflect, OperationsOfTheTypeAndItsBaseAreCallable) {
    TypeRegistry r;
    ReflectBase::registerType(r);
    ReflectSample::registerType(r);
    const TypeInfo* t = r.find("ReflectSample");
    ReflectSample s;
    MethodArg text;
    text.kind = MethodArg::Kind::Text;
    text.text = "Kargo";
    t->findMethod("say")->call(&s, text);
    // stop is declared on the base but found through the derived type. It takes no argument, so a
    // default MethodArg is enough.
    t->findMethod("stop")->call(&s, {});
    EXPECT_EQ(s.lastText, "Kargo");
    EXPECT_TRUE(s.stopped);
    EXPECT_EQ(t->findMethod("say")->argKind, MethodArg::Kind::Text);
}

TEST(Reflect, ABaseThatIsNotRegisteredYetFailsLoudly) {
    TypeRegistry r;
    // A try block is used so that the message can be checked as well: it has to name the type
    // whose registration failed. Another exception type would escape and fail the test.
    try {
        OrphanChild::registerType(r);
        FAIL() << "registering on an unknown base must throw";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("OrphanChild"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace ly::test
