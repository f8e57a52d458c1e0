#pragma once
/// The crane panel's toggles as the power and mode controller calls them when the crane carrier
/// starts, stops or switches crane operation. The crane's information panel implements it.
namespace ly {

class CranePanel {
public:
    virtual ~CranePanel() = default;
    /// Shows or hides the panel artwork.
    virtual void PanelCrane() = 0;
    /// Shows or hides the two icons.
    virtual void IconPanelCrane() = 0;
    /// Switches the mode letter between driving and crane operation.
    virtual void StartCraneText() = 0;
};

} // namespace ly
