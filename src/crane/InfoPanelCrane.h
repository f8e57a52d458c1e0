#pragma once
/// The on-screen crane panel: slew, telescope and luff indicators with their readouts, the mode
/// letter and two icons. The crane controller advances its values and calls the indicator
/// operations; the power controller toggles its visibility and the mode letter. Its one
/// decision is the all-zero flag, which gates stowing the hook by key.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "vehicles/CranePanel.h"

namespace ly {

class Image;
class Text;
class TypeRegistry;

class InfoPanelCrane : public Behaviour, public CranePanel {
public:
    Ref<Image> panelCraneIm;        ///< panel artwork
    Ref<Image> panelCraneRot;       ///< slew indicator, turned by rotZ
    Ref<Image> panelArrowPos1;      ///< telescope indicator, slides horizontally
    Ref<Image> panelArrowPos2;      ///< luff indicator, slides vertically
    Ref<Image> panelCraneImage;     ///< icons shown together
    Ref<Image> panelCraneBot;
    float rotZ = 0;                 ///< degrees, slew indicator angle
    float speesRotation = 0;        ///< indicator degrees per second of slewing
    Ref<Text> textRotation;         ///< slew readout
    Ref<Text> textPosition1;        ///< telescope readout
    int meterArrowPos1 = 0;         ///< telescope counter, 0..1670
    float arrowPos1 = 0;            ///< px, telescope indicator x, 113.6892..208.3227
    float speesArrowPos1 = 0;       ///< px per second
    Ref<Text> textPosition2;        ///< luff readout
    int meterArrowPos2 = 0;         ///< luff counter, 0..1720
    float arrowPos2 = 0;            ///< px, luff indicator y, 23.9..87.3
    float speesArrowPos2 = 0;       ///< px per second
    bool OnOffHoohIndicator_Bool = false; ///< all three readouts show "0"
    Ref<Text> textStartCrane;       ///< mode letter "D" / "P"

    void IndicatorCraneRot();
    void IndicatorCranePos1();
    void IndicatorCranePos2();
    void InMeter();
    void OnOffHoohIndicator();
    void PanelCrane() override;
    void IconPanelCrane() override;
    void StartCraneText() override;

    void onFrame() override;

    static void registerType(TypeRegistry& r);

    static constexpr Color32 kGreen{0, 255, 2, 255};
    static constexpr Color32 kWhite{255, 255, 255, 255};

private:
    bool panelCrane_Script = true;
    bool IconPanelPrane_Bool = true;
    bool startCraneText_Bool = true;
};

} // namespace ly
