#include "panels/VPanelsRegistration.h"

#include "core/object/VObjectFactory.h"
#include "panels/VControlButtonComponent.h"
#include "panels/VControlDialComponent.h"
#include "panels/VControlGraphComponent.h"
#include "panels/VControlLedComponent.h"
#include "panels/VControlMeterComponent.h"
#include "panels/VControlMiniButtonComponent.h"
#include "panels/VControlMiniDialComponent.h"
#include "panels/VControlPresetButtonComponent.h"
#include "panels/VControlPresetUpdateComponent.h"
#include "panels/VControlTextBoxComponent.h"
#include "panels/VDrawingEllipseComponent.h"
#include "panels/VDrawingImageComponent.h"
#include "panels/VDrawingLabelComponent.h"
#include "panels/VDrawingLineComponent.h"
#include "panels/VDrawingPageButtonComponent.h"
#include "panels/VDrawingRectangleComponent.h"
#include "panels/VDrawingWebBrowserComponent.h"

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
