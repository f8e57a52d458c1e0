/*
 * Turns the engine's present state into one ordered JSON document, from the clock and settings
 * down to the nodes with their components. Component fields are found through the type's
 * reflection table and written by the field codec. The modules add to the document last.
 */
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/store/SettingsStore.h"

namespace ly {

using oj = nlohmann::ordered_json;

namespace {
oj vec3(Vec3 v) { return oj::array({v.x, v.y, v.z}); }

oj dumpComponent(Component& c) {
    oj out;
    out["type"] = c.typeName();
    out["enabled"] = c.enabled();
    oj fields = oj::object();
    // A component without type information still gets an empty "fields" object, so readers find
    // the key either way.
    if (c.type())
        for (auto& f : c.type()->fields) fields[f.name] = writeFieldValue(f, f.kind, f.addr(&c));
    out["fields"] = std::move(fields);
    return out;
}
} // namespace

nlohmann::ordered_json Engine::dump() {
    oj d;
    d["frame"] = time_.frameCount;
    d["time"] = time_.time;
    d["timeScale"] = time_.timeScale;
    d["scene"] = {{"name", scene_ ? scene_->name() : ""}, {"index", scene_ ? scene_->buildIndex() : -1}};
    oj s = oj::object();
    for (auto& [k, v] : settings_->values()) {
        // The value is taken as a string or else an int32; a further alternative in the variant
        // would make std::get throw here.
        if (auto* str = std::get_if<std::string>(&v)) s[k] = *str;
        else s[k] = std::get<int32_t>(v);
    }
    d["settings"] = std::move(s);
    d["log"] = logLines_;
    d["analytics"] = oj::array();
    d["openedURLs"] = openedURLs_;
    d["quality"] = {{"level", quality_}, {"name", qualityNames_[quality_]}};
    d["input"] = {{"held", input_.heldKeyNames()}};
    oj objects = oj::array();
    if (scene_)
        scene_->forEachNode([&](Node& n) {
            oj o;
            o["path"] = n.path();
            o["tag"] = n.tag;
            o["active"] = n.activeSelf();
            o["activeInHierarchy"] = n.activeInHierarchy();
            o["position"] = vec3(n.position());
            o["rotation"] = vec3(n.eulerAngles());
            o["localPosition"] = vec3(n.localPosition());
            o["localRotation"] = vec3(n.localEulerAngles());
            o["localScale"] = vec3(n.localScale());
            oj comps = oj::array();
            for (size_t i = 0; i < n.componentCount(); ++i) comps.push_back(dumpComponent(*n.component(i)));
            o["components"] = std::move(comps);
            objects.push_back(std::move(o));
        });
    d["objects"] = std::move(objects);
    // Modules write into the same document after the engine's own keys, so their key names must
    // not clash with those above. Without a scene they are not asked.
    if (scene_)
        for (auto& m : modules_) m->dump(*scene_, d);
    return d;
}

} // namespace ly
