#include "vehicles/ONOFFTruckCrane.h"

namespace ly {

void ONOFFTruckCrane::StartTruck() {}
void ONOFFTruckCrane::StartCrane() {}
void ONOFFTruckCrane::vincaktif() {}
void ONOFFTruckCrane::vinckapali() {}
void ONOFFTruckCrane::OnTrailer2() {}
void ONOFFTruckCrane::OnImageOnTraile() {}
void ONOFFTruckCrane::HeadlightsON() {}
void ONOFFTruckCrane::HeadlightsOFF() {}
void ONOFFTruckCrane::TurnIndicatorIEOn() {}
void ONOFFTruckCrane::CheckONHook() {}
void ONOFFTruckCrane::onFrame() {}
void ONOFFTruckCrane::registerType(TypeRegistry&) {}

} // namespace ly
