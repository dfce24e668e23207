#include "ui/VUIRegistration.h"

#include "core/object/VObjectClass.h"
#include "core/object/VObjectFactory.h"
#include "model/VBaseContainer.h"
#include "model/VComponent.h"
#include "model/VDocumentContainer.h"
#include "ui/dialogs/console/VConsoleProjectPrintDialog.h"
#include "ui/dialogs/setup/VDeviceSetupOpening.h"
#include "ui/editors/V3rdPartyDeviceGUIComponent.h"
#include "ui/editors/VCastorinDSPDeviceGUIComponent.h"
#include "ui/editors/VCastorinDeviceGUIComponent.h"
#include "ui/editors/VCastorinMiniDeviceGUIComponent.h"
#include "ui/editors/VCastorinPCDeviceGUIComponent.h"
#include "ui/editors/VCastorinSMDeviceGUIComponent.h"
#include "ui/editors/VCastorinTouchDeviceGUIComponent.h"
#include "ui/editors/VControlDisplay.h"
#include "ui/editors/VControlPanelEditor.h"
#include "ui/editors/VDanteDeviceGUIComponent.h"
#include "ui/editors/VDeviceGUIComponent.h"
#include "ui/editors/VDocumentEditor.h"
#include "ui/editors/VGenericDeviceGUIComponent.h"
#include "ui/editors/VIP232DeviceGUIComponent.h"
#include "ui/editors/VMiniControlPanelEditor.h"
#include "ui/editors/VProjectEditor.h"
#include "ui/editors/VSchematicEditor.h"
#include "ui/editors/VTenoroControlDeviceGUIComponent.h"
#include "ui/editors/VTenoroDSPDeviceGUIComponent.h"
#include "ui/kit/VGUIComponent.h"
#include "ui/panels/VGUIControlButtonComponent.h"
#include "ui/panels/VGUIControlDialComponent.h"
#include "ui/panels/VGUIControlGraphComponent.h"
#include "ui/panels/VGUIControlLedComponent.h"
#include "ui/panels/VGUIControlMeterComponent.h"
#include "ui/panels/VGUIControlMiniButtonComponent.h"
#include "ui/panels/VGUIControlMiniDialComponent.h"
#include "ui/panels/VGUIControlPresetButtonComponent.h"
#include "ui/panels/VGUIControlPresetUpdateComponent.h"
#include "ui/panels/VGUIControlTextBoxComponent.h"
#include "ui/panels/VGUIDrawingEllipseComponent.h"
#include "ui/panels/VGUIDrawingImageComponent.h"
#include "ui/panels/VGUIDrawingLabelComponent.h"
#include "ui/panels/VGUIDrawingLineComponent.h"
#include "ui/panels/VGUIDrawingPageButtonComponent.h"
#include "ui/panels/VGUIDrawingRectangleComponent.h"
#include "ui/panels/VGUIDrawingWebBrowserComponent.h"
#include "ui/schematic/VGUIDSPIOModuleComponent.h"
#include "ui/schematic/VGUIDSPLocalAudioIO.h"
#include "ui/schematic/VGUIDSPLocalAudioLink.h"
#include "ui/schematic/VGUIDSPLocalControlIO.h"
#include "ui/schematic/VGUIDSPLocalControlLink.h"
#include "ui/schematic/VGUIDSPLocalLogicIO.h"
#include "ui/schematic/VGUIDSPLocalLogicLink.h"
#include "ui/schematic/VGUIDSPModuleComponent.h"
#include "ui/schematic/VGUIIO.h"
#include "ui/schematic/VGUILink.h"
#include "ui/schematic/VGUISystemAudioIO.h"
#include "ui/schematic/VGUISystemAudioLink.h"
#include "ui/schematic/VGUISystemComponent.h"
#include "ui/schematic/VGUISystemControlIO.h"
#include "ui/schematic/VGUISystemControlLink.h"
#include "ui/schematic/VGUISystemDanteConnectionDetailIO.h"
#include "ui/schematic/VGUISystemDanteConnectionDetailLink.h"
#include "ui/schematic/VGUISystemEthernetIO.h"
#include "ui/schematic/VGUISystemEthernetLink.h"
#include "ui/schematic/VGUISystemIO.h"
#include "ui/schematic/VGUISystemLink.h"
#include "ui/schematic/VGUISystemLogicIO.h"
#include "ui/schematic/VGUISystemLogicLink.h"
#include "ui/schematic/VGUISystemNetworkAudioIO.h"
#include "ui/schematic/VGUISystemNetworkAudioLink.h"
#include "ui/schematic/VGUISystemNetworkControlIO.h"
#include "ui/schematic/VGUISystemNetworkControlLink.h"
#include "ui/schematic/VGUISystemNetworkLogicIO.h"
#include "ui/schematic/VGUISystemNetworkLogicLink.h"
#include "ui/schematic/VGUISystemPotIO.h"
#include "ui/schematic/VGUISystemPotLink.h"
#include "ui/schematic/VGUISystemRS232IO.h"
#include "ui/schematic/VGUISystemRS232Link.h"
#include "ui/schematic/VGUISystemRS485IO.h"
#include "ui/schematic/VGUISystemRS485Link.h"
#include "ui/views/VDVDanteDetailGUIComponent.h"
#include "ui/views/VDVDanteIOLabelGUIComponent.h"
#include "ui/views/VDVDanteOverviewGUIComponent.h"
#include "ui/views/VNVCastorinDSPDeviceGUIComponent.h"
#include "ui/views/VNVDeviceGUIComponent.h"
#include "ui/views/VNVFamilyDeviceGUIComponents.h"

#include <type_traits>

namespace
{
bool visView(const VBaseObject& object)
{
    return dynamic_cast<const VGUIComponent*>(&object) != nullptr;
}

VComponent* vmodelOf(void* subject)
{
    return dynamic_cast<VComponent*>(static_cast<VBaseObject*>(subject));
}

// An editor's subject is the container it edits (VBaseContainer::VcreateObjectEditor).
template <typename Editor>
void vregisterEditor(VObjectFactory& factory, VObjectClass editorClass)
{
    factory.VregisterCreator(editorClass, [](void* edited) -> VBaseObject* {
        return new Editor(dynamic_cast<VBaseContainer*>(static_cast<VBaseObject*>(edited)));
    });
}

template <typename View>
void vregisterView(VObjectFactory& factory, VObjectClass viewClass)
{
    static_assert(std::is_base_of_v<VGUIComponent, View>, "a view class derives from VGUIComponent");
    factory.VregisterViewCreator(viewClass, [](void* model) -> VBaseObject* { return new View(vmodelOf(model)); });
}
} // namespace

void vregisterUIClasses(VObjectFactory& factory)
{
    factory.VregisterViewTest(visView);

    // A view's subject is the model object it shows (VBaseObject::VcreateGUIComponent).
    using C = VObjectClass;
    vregisterView<VGUIIO>(factory, C::VGUIIO);
    vregisterView<VGUILink>(factory, C::VGUILink);

    vregisterView<VGUIDSPModuleComponent>(factory, C::VGUIDSPModuleComponent);
    vregisterView<VGUIDSPIOModuleComponent>(factory, C::VGUIDSPIOModuleComponent);
    vregisterView<VGUIDSPIO>(factory, C::VGUIDSPIO);
    vregisterView<VGUIDSPLocalAudioIO>(factory, C::VGUIDSPLocalAudioIO);
    vregisterView<VGUIDSPLocalLogicIO>(factory, C::VGUIDSPLocalLogicIO);
    vregisterView<VGUIDSPLocalControlIO>(factory, C::VGUIDSPLocalControlIO);
    vregisterView<VGUIDSPLink>(factory, C::VGUIDSPLink);
    vregisterView<VGUIDSPLocalAudioLink>(factory, C::VGUIDSPLocalAudioLink);
    vregisterView<VGUIDSPLocalLogicLink>(factory, C::VGUIDSPLocalLogicLink);
    vregisterView<VGUIDSPLocalControlLink>(factory, C::VGUIDSPLocalControlLink);

    vregisterView<VGUISystemComponent>(factory, C::VGUISystemComponent);
    vregisterView<VGUISystemIO>(factory, C::VGUISystemIO);
    vregisterView<VGUISystemLink>(factory, C::VGUISystemLink);
    vregisterView<VGUISystemAudioIO>(factory, C::VGUISystemAudioIO);
    vregisterView<VGUISystemLogicIO>(factory, C::VGUISystemLogicIO);
    vregisterView<VGUISystemControlIO>(factory, C::VGUISystemControlIO);
    vregisterView<VGUISystemNetworkAudioIO>(factory, C::VGUISystemNetworkAudioIO);
    vregisterView<VGUISystemNetworkLogicIO>(factory, C::VGUISystemNetworkLogicIO);
    vregisterView<VGUISystemNetworkControlIO>(factory, C::VGUISystemNetworkControlIO);
    vregisterView<VGUISystemRS232IO>(factory, C::VGUISystemRS232IO);
    vregisterView<VGUISystemRS485IO>(factory, C::VGUISystemRS485IO);
    vregisterView<VGUISystemPotIO>(factory, C::VGUISystemPotIO);
    vregisterView<VGUISystemEthernetIO>(factory, C::VGUISystemEthernetIO);
    vregisterView<VGUISystemAudioLink>(factory, C::VGUISystemAudioLink);
    vregisterView<VGUISystemLogicLink>(factory, C::VGUISystemLogicLink);
    vregisterView<VGUISystemControlLink>(factory, C::VGUISystemControlLink);
    vregisterView<VGUISystemNetworkAudioLink>(factory, C::VGUISystemNetworkAudioLink);
    vregisterView<VGUISystemNetworkLogicLink>(factory, C::VGUISystemNetworkLogicLink);
    vregisterView<VGUISystemNetworkControlLink>(factory, C::VGUISystemNetworkControlLink);
    vregisterView<VGUISystemRS232Link>(factory, C::VGUISystemRS232Link);
    vregisterView<VGUISystemRS485Link>(factory, C::VGUISystemRS485Link);
    vregisterView<VGUISystemPotLink>(factory, C::VGUISystemPotLink);
    vregisterView<VGUISystemEthernetLink>(factory, C::VGUISystemEthernetLink);
    vregisterView<VGUISystemDanteConnectionDetailIO>(factory, C::VGUISystemDanteConnectionDetailIO);
    vregisterView<VDVDanteOverviewGUIComponent>(factory, C::VDVDanteOverviewGUIComponent);
    // a tile's setup entry opens the Dante device setup dialog for the tile's device object
    VDVDanteOverviewGUIComponent::VsetSetupOpener(
        [](VDanteConnectionDetailDevice& device) { vopenDanteDeviceSetupDialog(device); });
    vregisterView<VDVDanteDetailGUIComponent>(factory, C::VDVDanteDetailGUIComponent);
    vregisterView<VDVDanteHorTransmitterGUIComponent>(factory, C::VDVDanteHorTransmitterGUIComponent);
    vregisterView<VDVDanteVerReceiverGUIComponent>(factory, C::VDVDanteVerReceiverGUIComponent);
    vregisterView<VGUISystemDanteConnectionDetailLink>(factory, C::VGUISystemDanteConnectionDetailLink);

    // The blocks of the project's devices in the project editor.
    vregisterView<VDeviceGUIComponent>(factory, C::VDeviceGUIComponent);
    vregisterView<VCastorinDeviceGUIComponent>(factory, C::VCastorinDeviceGUIComponent);
    vregisterView<VCastorinDSPDeviceGUIComponent>(factory, C::VCastorinDSPDeviceGUIComponent);
    vregisterView<VCastorinMiniDeviceGUIComponent>(factory, C::VCastorinMiniDeviceGUIComponent);
    vregisterView<VCastorinTouchDeviceGUIComponent>(factory, C::VCastorinTouchDeviceGUIComponent);
    vregisterView<VCastorinPCDeviceGUIComponent>(factory, C::VCastorinPCDeviceGUIComponent);
    vregisterView<VCastorinSMDeviceGUIComponent>(factory, C::VCastorinSMDeviceGUIComponent);
    vregisterView<VDanteDeviceGUIComponent>(factory, C::VDanteDeviceGUIComponent);
    vregisterView<VTenoroDSPDeviceGUIComponent>(factory, C::VTenoroDSPDeviceGUIComponent);
    vregisterView<VTenoroControlDeviceGUIComponent>(factory, C::VTenoroControlDeviceGUIComponent);
    vregisterView<V3rdPartyDeviceGUIComponent>(factory, C::V3rdPartyDeviceGUIComponent);
    vregisterView<VIP232DeviceGUIComponent>(factory, C::VIP232DeviceGUIComponent);
    vregisterView<VGenericDeviceGUIComponent>(factory, C::VGenericDeviceGUIComponent);

    vregisterView<VGUIControlDialComponent>(factory, C::VGUIControlDialComponent);
    vregisterView<VGUIControlGraphComponent>(factory, C::VGUIControlGraphComponent);
    vregisterView<VGUIControlMeterComponent>(factory, C::VGUIControlMeterComponent);
    vregisterView<VGUIControlLedComponent>(factory, C::VGUIControlLedComponent);
    vregisterView<VGUIControlButtonComponent>(factory, C::VGUIControlButtonComponent);
    vregisterView<VGUIControlPresetButtonComponent>(factory, C::VGUIControlPresetButtonComponent);
    vregisterView<VGUIControlPresetUpdateComponent>(factory, C::VGUIControlPresetUpdateComponent);
    vregisterView<VGUIControlTextBoxComponent>(factory, C::VGUIControlTextBoxComponent);
    vregisterView<VGUIControlMiniDialComponent>(factory, C::VGUIControlMiniDialComponent);
    vregisterView<VGUIControlMiniButtonComponent>(factory, C::VGUIControlMiniButtonComponent);
    vregisterView<VGUIDrawingLabelComponent>(factory, C::VGUIDrawingLabelComponent);
    vregisterView<VGUIDrawingImageComponent>(factory, C::VGUIDrawingImageComponent);
    vregisterView<VGUIDrawingPageButtonComponent>(factory, C::VGUIDrawingPageButtonComponent);
    vregisterView<VGUIDrawingRectangleComponent>(factory, C::VGUIDrawingRectangleComponent);
    vregisterView<VGUIDrawingLineComponent>(factory, C::VGUIDrawingLineComponent);
    vregisterView<VGUIDrawingEllipseComponent>(factory, C::VGUIDrawingEllipseComponent);
    vregisterView<VGUIDrawingWebBrowserComponent>(factory, C::VGUIDrawingWebBrowserComponent);

    // The network-view cards, one class per device family (410000 to 410010).
    vregisterView<VNVDeviceGUIComponent>(factory, C::VNVDeviceGUIComponent);
    // the drawings export renders a document as its editor paints it
    VConsoleProjectPrintScreen::VsetDrawingDisplayMaker([](VDocumentContainer& document) {
        auto editor = std::make_unique<VDocumentEditor>(&document);
        editor->VrebuildFromModel();
        editor->VsetEditingAllowed(false);
        return std::unique_ptr<juce::Component>(std::move(editor));
    });
    // a card's "Device Setup..." opens the dialog of the kind the card has decided on for its device
    VNVDeviceGUIComponent::VsetSetupOpener(
        [](VPhysicalDevice& device, VNVDeviceGUIComponent::SetupKind kind) { vopenDeviceSetupDialog(device, kind); });
    vregisterView<VNVCastorinDeviceGUIComponent>(factory, C::VNVCastorinDeviceGUIComponent);
    vregisterView<VNVCastorinDSPDeviceGUIComponent>(factory, C::VNVCastorinDSPDeviceGUIComponent);
    vregisterView<VNVCastorinMiniDeviceGUIComponent>(factory, C::VNVCastorinMiniDeviceGUIComponent);
    vregisterView<VNVCastorinTouchDeviceGUIComponent>(factory, C::VNVCastorinTouchDeviceGUIComponent);
    vregisterView<VNVCastorinPCDeviceGUIComponent>(factory, C::VNVCastorinPCDeviceGUIComponent);
    vregisterView<VNVCastorinSMDeviceGUIComponent>(factory, C::VNVCastorinSMDeviceGUIComponent);
    vregisterView<VNVDanteDeviceGUIComponent>(factory, C::VNVDanteDeviceGUIComponent);
    vregisterView<VNVTenoroDSPDeviceGUIComponent>(factory, C::VNVTenoroDSPDeviceGUIComponent);
    vregisterView<VNVTenoroControlDeviceGUIComponent>(factory, C::VNVTenoroControlDeviceGUIComponent);
    vregisterView<VNVIP232DeviceGUIComponent>(factory, C::VNVIP232DeviceGUIComponent);

    vregisterEditor<VSchematicEditor>(factory, C::VSchematicEditor);
    vregisterEditor<VControlPanelEditor>(factory, C::VControlPanelEditor);
    vregisterEditor<VMiniControlPanelEditor>(factory, C::VMiniControlPanelEditor);
    // The run-time display of a page is made like an editor: its subject is the page it shows.
    vregisterEditor<VControlDisplay>(factory, C::VControlDisplay);
    vregisterEditor<VProjectEditor>(factory, C::VProjectEditor);
}
