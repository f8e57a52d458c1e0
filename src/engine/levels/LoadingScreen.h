#pragma once
/// The between-levels loading screen's readouts: the level module moves the bar and the
/// percentage as the next level's file is read, built and brought up.
///   { "type": "LoadingScreen", "bar": "Bar/Fill", "percent": "Bar/Percent", "title": "Title" }
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

class Image;
class Text;
class TypeRegistry;

class LoadingScreen : public Component {
public:
    Ref<Image> bar;     ///< its fillAmount shows the progress
    Ref<Text> percent;  ///< "45%" (optional)
    Ref<Text> title;    ///< the level's title (optional)
    float progress = 0; ///< 0..1, as last shown

    void show(float fraction);
    void showTitle(const std::string& text);
    static void registerType(TypeRegistry& r);
};

} // namespace ly
