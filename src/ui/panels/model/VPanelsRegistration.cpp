#include "ui/panels/model/VPanelsRegistration.h"

#include "core/object/VObjectFactory.h"
#include "ui/panels/model/VControlButtonComponent.h"
#include "ui/panels/model/VControlDialComponent.h"
#include "ui/panels/model/VControlGraphComponent.h"
#include "ui/panels/model/VControlLedComponent.h"
#include "ui/panels/model/VControlMeterComponent.h"
#include "ui/panels/model/VControlMiniButtonComponent.h"
#include "ui/panels/model/VControlMiniDialComponent.h"
#include "ui/panels/model/VControlPresetButtonComponent.h"
#include "ui/panels/model/VControlPresetUpdateComponent.h"
#include "ui/panels/model/VControlTextBoxComponent.h"
#include "ui/panels/model/VDrawingEllipseComponent.h"
#include "ui/panels/model/VDrawingImageComponent.h"
#include "ui/panels/model/VDrawingLabelComponent.h"
#include "ui/panels/model/VDrawingLineComponent.h"
#include "ui/panels/model/VDrawingPageButtonComponent.h"
#include "ui/panels/model/VDrawingRectangleComponent.h"
#include "ui/panels/model/VDrawingWebBrowserComponent.h"

namespace
{
template <typename Item>
VBaseObject* vcreateItem(void*)
{
    return new Item();
}
} // namespace

void vregisterPanelsClasses(VObjectFactory& factory)
{
    using C = VObjectClass;
    factory.VregisterCreator(C::VControlDialComponent, vcreateItem<VControlDialComponent>);
    factory.VregisterCreator(C::VControlGraphComponent, vcreateItem<VControlGraphComponent>);
    factory.VregisterCreator(C::VControlPresetUpdateComponent, vcreateItem<VControlPresetUpdateComponent>);
    factory.VregisterCreator(C::VControlMiniButtonComponent, vcreateItem<VControlMiniButtonComponent>);
    factory.VregisterCreator(C::VControlMiniDialComponent, vcreateItem<VControlMiniDialComponent>);
    factory.VregisterCreator(C::VDrawingLabelComponent, vcreateItem<VDrawingLabelComponent>);
    factory.VregisterCreator(C::VDrawingRectangleComponent, vcreateItem<VDrawingRectangleComponent>);
    factory.VregisterCreator(C::VDrawingEllipseComponent, vcreateItem<VDrawingEllipseComponent>);
    factory.VregisterCreator(C::VDrawingLineComponent, vcreateItem<VDrawingLineComponent>);
    factory.VregisterCreator(C::VDrawingImageComponent, vcreateItem<VDrawingImageComponent>);
    factory.VregisterCreator(C::VDrawingPageButtonComponent, vcreateItem<VDrawingPageButtonComponent>);
    factory.VregisterCreator(C::VDrawingWebBrowserComponent, vcreateItem<VDrawingWebBrowserComponent>);
    factory.VregisterCreator(C::VControlButtonComponent, vcreateItem<VControlButtonComponent>);
    factory.VregisterCreator(C::VControlMeterComponent, vcreateItem<VControlMeterComponent>);
    factory.VregisterCreator(C::VControlLedComponent, vcreateItem<VControlLedComponent>);
    factory.VregisterCreator(C::VControlTextBoxComponent, vcreateItem<VControlTextBoxComponent>);
    factory.VregisterCreator(C::VControlPresetButtonComponent, vcreateItem<VControlPresetButtonComponent>);
}
