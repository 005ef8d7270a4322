// The thumbnail panel at the right edge, its pages and arrows, and the hue slider at the left.
#include "engine/scene/slider.h"
#include "scenes/makeup/makeup_tables.h"
#include "scenes/makeup/ozi_makeup.h"

using namespace makeup;

void Ozi_MakeUp::Show_Thumb_1() {
    kPanel.showPage(*this, 0);
}
void Ozi_MakeUp::Show_Thumb_2() {
    kPanel.showPage(*this, 1);
}
void Ozi_MakeUp::Show_Thumb_3() {
    kPanel.showPage(*this, 2);
}
void Ozi_MakeUp::Show_Thumb_4() {
    kPanel.showPage(*this, 3);
}
void Ozi_MakeUp::Show_Thumb_5() {
    kPanel.showPage(*this, 4);
}

void Ozi_MakeUp::SideDeskIn() {
    kPanel.slideIn(*this);
}

void Ozi_MakeUp::SideDeskOut() {
    kPanel.slideOut(*this);
}

void Ozi_MakeUp::Remove_Thumb() {
    openCategory = 0;
    kPanel.parkAll(*this);
}

void Ozi_MakeUp::Slider_IN() {
    hueSlider->setPosition(ref(kSliderIn));
}

void Ozi_MakeUp::Slider_OUT() {
    sliderPart = 0;
    hueSlider->setPosition(ref(kSliderOut));
}
