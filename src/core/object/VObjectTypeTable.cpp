#include "core/object/VObjectTypeTable.h"

#include "core/object/VObjectTypeIDs.h"

#include <algorithm>
#include <vector>

namespace
{
using C = VObjectClass;

constexpr int32_t noView = vnoDefinitionID;

VObjectTypeRange vbuild(int32_t first, int32_t last, VObjectClass objectClass, int32_t viewDefinitionID,
                        bool takesSubject = false, bool nameRegistry = false, bool idRegistry = false)
{
    VObjectTypeRange range;
    range.first = first;
    range.last = last;
    range.entry.kind = VObjectTypeKind::buildsClass;
    range.entry.objectClass = objectClass;
    range.entry.viewDefinitionID = viewDefinitionID;
    range.entry.takesSubject = takesSubject;
    range.entry.nameRegistry = nameRegistry;
    range.entry.idRegistry = idRegistry;
    return range;
}

VObjectTypeRange vbuild(int32_t id, VObjectClass objectClass, int32_t viewDefinitionID, bool takesSubject = false,
                        bool nameRegistry = false, bool idRegistry = false)
{
    return vbuild(id, id, objectClass, viewDefinitionID, takesSubject, nameRegistry, idRegistry);
}

VObjectTypeRange vrefuse(int32_t first, int32_t last, VObjectTypeKind kind)
{
    VObjectTypeRange range;
    range.first = first;
    range.last = last;
    range.entry.kind = kind;
    return range;
}

// A view: takes the model it shows as its subject and has no view of its own.
VObjectTypeRange vview(int32_t id, VObjectClass objectClass)
{
    return vbuild(id, objectClass, noView, true);
}

// A project device: takes the subject; its view is its project-view block.
VObjectTypeRange vdevice(int32_t first, int32_t last, VObjectClass objectClass, int32_t viewDefinitionID,
                         bool nameRegistry = false)
{
    return vbuild(first, last, objectClass, viewDefinitionID, true, nameRegistry);
}

void vaddDSPModules(std::vector<VObjectTypeRange>& rows)
{
    rows.push_back(vbuild(3, 4, C::VDSPAudioIOModuleComponent, 500001));
    rows.push_back(vbuild(63, 64, C::VDSPNetworkIOModuleComponent, 500001));
    rows.push_back(vbuild(73, 74, C::VDSPLogicIOModuleComponent, 500001));

    static constexpr int32_t compilable[][2] = {
        { 1, 2 },     { 5, 34 },     { 36, 36 },     { 39, 39 },   { 41, 42 },   { 51, 51 },    { 53, 60 },
        { 62, 62 },   { 68, 68 },    { 70, 71 },     { 75, 77 },   { 79, 79 },   { 86, 87 },    { 93, 96 },
        { 99, 100 },  { 103, 105 },  { 107, 114 },   { 120, 120 }, { 512, 523 }, { 525, 535 },  { 1001, 1006 },
        { 65528, 65531 }
    };
    for (const auto& span : compilable)
        rows.push_back(vbuild(span[0], span[1], C::VDSPCompilableComponent, 500000));
}

void vaddSystemView(std::vector<VObjectTypeRange>& rows)
{
    static constexpr int32_t systemComponents[][2] = {
        { 65532, 65534 }, { 66000, 66000 }, { 70000, 70009 }, { 70012, 70014 }, { 70018, 70020 },
        { 75000, 75014 }, { 76000, 76029 }, { 77000, 77004 }, { 78000, 78000 }
    };
    for (const auto& span : systemComponents)
        rows.push_back(vbuild(span[0], span[1], C::VSystemComponent, 501000));

    // The drawing elements are built by the same classes in the system view and on panel pages.
    rows.push_back(vbuild(70010, C::VDrawingLabelComponent, 501304));
    rows.push_back(vbuild(112100, C::VDrawingLabelComponent, 501304));
    rows.push_back(vbuild(70011, C::VDrawingRectangleComponent, 501311));
    rows.push_back(vbuild(112102, C::VDrawingRectangleComponent, 501311));
    rows.push_back(vbuild(VTypeID::drawingImage, C::VDrawingImageComponent, 501305));
    rows.push_back(vbuild(112101, C::VDrawingImageComponent, 501305));
    rows.push_back(vbuild(VTypeID::drawingLine, C::VDrawingLineComponent, 501314));
    rows.push_back(vbuild(112103, C::VDrawingLineComponent, 501314));
    rows.push_back(vbuild(70017, C::VDrawingEllipseComponent, 501315));
    rows.push_back(vbuild(112104, C::VDrawingEllipseComponent, 501315));

    rows.push_back(vbuild(VTypeID::projectPresetList, C::VProjectPresetContainer, noView));
    rows.push_back(vbuild(VTypeID::projectPreset, C::VProjectPreset, noView));

    rows.push_back(vbuild(VTypeID::genericPoint, C::VIO, 500100));
    rows.push_back(vbuild(VTypeID::dspPoint, C::VDSPIO, 500101));
    rows.push_back(vbuild(VTypeID::systemPoint, C::VSystemIO, 501101));
    rows.push_back(vbuild(VTypeID::genericLink, C::VLink, 500200));
    rows.push_back(vbuild(VTypeID::dspLink, C::VDSPLink, 500201));
    rows.push_back(vbuild(VTypeID::systemLink, C::VSystemLink, 501201));
}

void vaddPointsAndLinks(std::vector<VObjectTypeRange>& rows)
{
    struct PointKind
    {
        VObjectClass point;
        int32_t pointView;
        VObjectClass link;
        int32_t linkView;
    };
    // Indexed by the point type code PT: the point is 280000 + PT, its link 290000 + PT.
    static constexpr PointKind kinds[VTypeID::pointKindCount] = {
        { C::VDSPLocalAudioIO, 500102, C::VDSPLocalAudioLink, 500202 },
        { C::VDSPLocalLogicIO, 500103, C::VDSPLocalLogicLink, 500203 },
        { C::VSystemNetworkAudioIO, 501105, C::VSystemNetworkAudioLink, 501205 },
        { C::VSystemNetworkLogicIO, 501106, C::VSystemNetworkLogicLink, 501206 },
        { C::VSystemAudioIO, 501102, C::VSystemAudioLink, 501202 },
        { C::VSystemLogicIO, 501103, C::VSystemLogicLink, 501203 },
        { C::VDSPLocalControlIO, 500104, C::VDSPLocalControlLink, 500204 },
        { C::VSystemNetworkControlIO, 501107, C::VSystemNetworkControlLink, 501207 },
        { C::VSystemControlIO, 501104, C::VSystemControlLink, 501204 },
        { C::VSystemEthernetIO, 501111, C::VSystemEthernetLink, 501211 },
        { C::VSystemRS232IO, 501108, C::VSystemRS232Link, 501208 },
        { C::VSystemRS485IO, 501109, C::VSystemRS485Link, 501209 },
        { C::VSystemPotIO, 501110, C::VSystemPotLink, 501210 },
        { C::VSystemDanteConnectionDetailIO, 501112, C::VSystemDanteConnectionDetailLink, 501212 },
    };
    for (int32_t pointType = 0; pointType < static_cast<int32_t>(std::size(kinds)); ++pointType)
    {
        const auto& kind = kinds[pointType];
        rows.push_back(vbuild(VTypeID::pointKind(pointType), kind.point, kind.pointView));
        rows.push_back(vbuild(VTypeID::linkKind(pointType), kind.link, kind.linkView));
    }
}

void vaddPanelControls(std::vector<VObjectTypeRange>& rows)
{
    for (int32_t id : { 112000, 112001, 112002, 112009, 112011, 112013, 112014, 112021, 115001, 116001 })
        rows.push_back(vbuild(id, C::VControlDialComponent, 501301));
    for (int32_t id : { 112003, 112004, 112007, 112008, 115002, 116002 })
        rows.push_back(vbuild(id, C::VControlMeterComponent, 501302));
    for (int32_t id : { 112005, 112017, 112018, 112019, 112020, 115000, 116000 })
        rows.push_back(vbuild(id, C::VControlButtonComponent, 501303));
    for (int32_t id : { 112006, 115003, 116003 })
        rows.push_back(vbuild(id, C::VControlLedComponent, 501306));
    rows.push_back(vbuild(112010, C::VControlGraphComponent, 501309));
    rows.push_back(vbuild(112012, C::VControlPresetButtonComponent, 501308));
    rows.push_back(vbuild(112015, C::VControlPresetUpdateComponent, 501310));
    rows.push_back(vbuild(112016, C::VDrawingPageButtonComponent, 501307));
    rows.push_back(vbuild(112105, C::VDrawingWebBrowserComponent, 501316));
    rows.push_back(vbuild(113000, C::VControlMiniButtonComponent, 501312));
    rows.push_back(vbuild(113001, C::VControlMiniDialComponent, 501313));
    rows.push_back(vbuild(116004, C::VControlTextBoxComponent, 501317));
}

void vaddDocumentObjects(std::vector<VObjectTypeRange>& rows)
{
    rows.push_back(vbuild(VTypeID::project, C::VProjectContainer, noView, false, true, true));
    for (int32_t id : { 130003, 130007, 130010, 130019 })
        rows.push_back(vbuild(id, C::VControlPanelPCContainer, noView));
    for (int32_t id : { 130004, 130008 })
        rows.push_back(vbuild(id, C::VControlPanelMiniContainer, noView));
    rows.push_back(vbuild(210000, 210005, C::VControlPanelMiniContainer, noView));
    rows.push_back(vbuild(VTypeID::schematic, C::VSchematicContainer, noView, false, true, true));
    for (int32_t id : { 130009, 130013 })
        rows.push_back(vbuild(id, C::VControlPanelTouchContainer, noView));
    rows.push_back(vbuild(130014, 130015, C::VControlPanelWebContainer, noView));
    rows.push_back(vbuild(130020, C::VTenoroControlPanelContainer, noView));
    rows.push_back(vbuild(130021, C::VExpandableControlPanelContainer, noView));

    rows.push_back(vbuild(215000, C::VControlDisplay, noView, true));
    rows.push_back(vbuild(VTypeID::projectEditor, C::VProjectEditor, noView, true));
    rows.push_back(vbuild(220001, C::VSchematicEditor, noView, true));
    rows.push_back(vbuild(220002, 220004, C::VControlPanelEditor, noView, true));
    rows.push_back(vbuild(220005, C::VMiniControlPanelEditor, noView, true));
    rows.push_back(vbuild(220006, 220013, C::VControlPanelEditor, noView, true));

    rows.push_back(vbuild(230000, C::VDSPModulePreset, noView));
    rows.push_back(vbuild(230003, C::VDSP3rdPartyControlList, noView));
    rows.push_back(vbuild(VTypeID::componentEditingAttributes, C::VComponentEditingAttributes, noView));
    rows.push_back(vbuild(VTypeID::containerEditingAttributes, C::VContainerEditingAttributes, noView));
    rows.push_back(vbuild(VTypeID::dspComponentEditingAttributes, C::VDSPComponentEditingAttributes, noView));

    rows.push_back(vbuild(VTypeID::customMasterCard, 600029, C::VDeviceIOCard, noView, true));
    rows.push_back(vbuild(600100, 600116, C::VDeviceIOCard, noView, true));
    rows.push_back(vbuild(601000, 601077, C::VDeviceIOCard, noView, true));
}

void vaddProjectDevices(std::vector<VObjectTypeRange>& rows)
{
    rows.push_back(vdevice(200000, 200198, C::VCasConsoleDevice, 400001, true));

    static constexpr int32_t dspDevices[][2] = {
        { 700000, 700039 }, { 700050, 700056 }, { 700071, 700075 }, { 700150, 700163 }, { 700202, 700209 },
        { 700250, 700256 }, { 700270, 700270 }, { 700300, 700300 }, { 700352, 700360 }, { 700402, 700407 },
        { 700453, 700479 }, { 700481, 700481 }, { 700500, 700500 }, { 700550, 700550 }
    };
    for (const auto& span : dspDevices)
        rows.push_back(vdevice(span[0], span[1], C::VCastorinDSPDevice, 400002));

    static constexpr int32_t miniDevices[][2] = {
        { 700110, 700114 }, { 700173, 700177 }, { 700210, 700210 }, { 700362, 700366 }, { 700408, 700408 },
        { 700480, 700480 }
    };
    for (const auto& span : miniDevices)
        rows.push_back(vdevice(span[0], span[1], C::VCastorinMiniDevice, 400003));

    for (int32_t id : { 130012, 700104, 700172, 700211, 700303, 700361, 700409, 700452 })
        rows.push_back(vdevice(id, id, C::VCastorinTouchDevice, 400004, true));

    static constexpr int32_t pcDevices[][2] = {
        { 700100, 700103 }, { 700170, 700171 }, { 700200, 700201 }, { 700301, 700302 }, { 700350, 700351 },
        { 700400, 700401 }, { 700450, 700451 }, { 701000, 701000 }
    };
    for (const auto& span : pcDevices)
        rows.push_back(vdevice(span[0], span[1], C::VCastorinPCDevice, 400005, true));

    for (int32_t id : { 700070, 700164 })
        rows.push_back(vdevice(id, id, C::VCastorinSMDevice, 400006));

    // Every id from 950000 to 1999999 builds a Dante device, whether or not the 3rd-party library defines it.
    static constexpr int32_t danteDevices[][2] = {
        { 700057, 700059 }, { 701002, 701002 }, { 900001, 900006 }, { 950000, 1999999 }
    };
    for (const auto& span : danteDevices)
        rows.push_back(vdevice(span[0], span[1], C::VDanteDevice, 400007));

    for (int32_t id : { 701001, 701008 })
        rows.push_back(vdevice(id, id, C::VTenoroDSPDevice, 400008));
    for (int32_t id : { 700165, 701003 })
        rows.push_back(vdevice(id, id, C::VTenoroControlDevice, 400009, true));
    rows.push_back(vdevice(701005, 701005, C::V3rdPartyDevice, 400010));
    rows.push_back(vdevice(701004, 701004, C::VGenericDevice, 400012));
    rows.push_back(vdevice(701006, 701007, C::VGenericDevice, 400012));
    rows.push_back(vdevice(702000, 702000, C::VDanteConnectionDetailDevice, 420001));
}

void vaddProxiesAndPhysicalDevices(std::vector<VObjectTypeRange>& rows)
{
    static constexpr VObjectClass deviceProxies[] = {
        C::VDeviceProxy,           C::VCastorinDeviceProxy,     C::VCastorinDSPDeviceProxy,
        C::VCastorinMiniDeviceProxy, C::VCastorinTouchDeviceProxy, C::VCastorinPCDeviceProxy,
        C::VDanteDeviceProxy,      C::VTenoroDSPDeviceProxy,    C::VCastorinSMDeviceProxy,
        C::VTenoroControlDeviceProxy, C::VIP232DeviceProxy
    };
    for (int32_t index = 0; index < static_cast<int32_t>(std::size(deviceProxies)); ++index)
        rows.push_back(vbuild(300000 + index, deviceProxies[index], noView, true));

    rows.push_back(vbuild(310001, C::VDSPCastorinProxy, noView));
    rows.push_back(vbuild(310002, C::VDSP3rdPartyProxy, noView));
    rows.push_back(vbuild(310003, C::VDSPGenericProxy, noView));

    struct PhysicalKind
    {
        int32_t typeID;
        VObjectClass objectClass;
        int32_t viewDefinitionID;
    };
    static constexpr PhysicalKind physicalDevices[] = {
        { VTypeID::physicalDevice, C::VPhysicalDevice, 400000 },
        { VTypeID::castorinPhysicalDevice, C::VCastorinPhysicalDevice, 400001 },
        { VTypeID::castorinDSPPhysicalDevice, C::VCastorinDSPPhysicalDevice, 400002 },
        { VTypeID::castorinMiniPhysicalDevice, C::VCastorinMiniPhysicalDevice, 400003 },
        { VTypeID::castorinTouchPhysicalDevice, C::VCastorinTouchPhysicalDevice, 400004 },
        { VTypeID::castorinPCPhysicalDevice, C::VCastorinPCPhysicalDevice, 400005 },
        { VTypeID::dantePhysicalDevice, C::VDantePhysicalDevice, 400007 },
        { VTypeID::tenoroDSPPhysicalDevice, C::VTenoroDSPPhysicalDevice, 400008 },
        { VTypeID::tenoroControlPhysicalDevice, C::VTenoroControlPhysicalDevice, 400009 },
        { VTypeID::ip232PhysicalDevice, C::VIP232PhysicalDevice, 400011 }
    };
    for (const auto& kind : physicalDevices)
        rows.push_back(vbuild(kind.typeID, kind.objectClass, kind.viewDefinitionID, true));
}

void vaddViews(std::vector<VObjectTypeRange>& rows)
{
    static constexpr VObjectClass deviceBlocks[] = {
        C::VDeviceGUIComponent,            C::VCastorinDeviceGUIComponent,     C::VCastorinDSPDeviceGUIComponent,
        C::VCastorinMiniDeviceGUIComponent, C::VCastorinTouchDeviceGUIComponent, C::VCastorinPCDeviceGUIComponent,
        C::VCastorinSMDeviceGUIComponent,  C::VDanteDeviceGUIComponent,        C::VTenoroDSPDeviceGUIComponent,
        C::VTenoroControlDeviceGUIComponent, C::V3rdPartyDeviceGUIComponent,   C::VIP232DeviceGUIComponent,
        C::VGenericDeviceGUIComponent
    };
    for (int32_t index = 0; index < static_cast<int32_t>(std::size(deviceBlocks)); ++index)
        rows.push_back(vview(400000 + index, deviceBlocks[index]));

    static constexpr VObjectClass networkCards[] = {
        C::VNVDeviceGUIComponent,            C::VNVCastorinDeviceGUIComponent,
        C::VNVCastorinDSPDeviceGUIComponent, C::VNVCastorinMiniDeviceGUIComponent,
        C::VNVCastorinTouchDeviceGUIComponent, C::VNVCastorinPCDeviceGUIComponent,
        C::VNVCastorinSMDeviceGUIComponent,  C::VNVDanteDeviceGUIComponent,
        C::VNVTenoroDSPDeviceGUIComponent,   C::VNVTenoroControlDeviceGUIComponent,
        C::VNVIP232DeviceGUIComponent
    };
    for (int32_t index = 0; index < static_cast<int32_t>(std::size(networkCards)); ++index)
        rows.push_back(vview(410000 + index, networkCards[index]));

    static constexpr VObjectClass danteTiles[] = {
        C::VDVDanteOverviewGUIComponent, C::VDVDanteDetailGUIComponent, C::VDVDanteHorTransmitterGUIComponent,
        C::VDVDanteVerReceiverGUIComponent
    };
    for (int32_t index = 0; index < static_cast<int32_t>(std::size(danteTiles)); ++index)
        rows.push_back(vview(420000 + index, danteTiles[index]));

    struct ViewRow
    {
        int32_t id;
        VObjectClass objectClass;
    };
    static constexpr ViewRow schematicAndPanelViews[] = {
        { 500000, C::VGUIDSPModuleComponent },
        { 500001, C::VGUIDSPIOModuleComponent },
        { 500100, C::VGUIIO },
        { 500101, C::VGUIDSPIO },
        { 500102, C::VGUIDSPLocalAudioIO },
        { 500103, C::VGUIDSPLocalLogicIO },
        { 500104, C::VGUIDSPLocalControlIO },
        { 500200, C::VGUILink },
        { 500201, C::VGUIDSPLink },
        { 500202, C::VGUIDSPLocalAudioLink },
        { 500203, C::VGUIDSPLocalLogicLink },
        { 500204, C::VGUIDSPLocalControlLink },
        { 501000, C::VGUISystemComponent },
        { 501101, C::VGUISystemIO },
        { 501102, C::VGUISystemAudioIO },
        { 501103, C::VGUISystemLogicIO },
        { 501104, C::VGUISystemControlIO },
        { 501105, C::VGUISystemNetworkAudioIO },
        { 501106, C::VGUISystemNetworkLogicIO },
        { 501107, C::VGUISystemNetworkControlIO },
        { 501108, C::VGUISystemRS232IO },
        { 501109, C::VGUISystemRS485IO },
        { 501110, C::VGUISystemPotIO },
        { 501111, C::VGUISystemEthernetIO },
        { 501112, C::VGUISystemDanteConnectionDetailIO },
        { 501201, C::VGUISystemLink },
        { 501202, C::VGUISystemAudioLink },
        { 501203, C::VGUISystemLogicLink },
        { 501204, C::VGUISystemControlLink },
        { 501205, C::VGUISystemNetworkAudioLink },
        { 501206, C::VGUISystemNetworkLogicLink },
        { 501207, C::VGUISystemNetworkControlLink },
        { 501208, C::VGUISystemRS232Link },
        { 501209, C::VGUISystemRS485Link },
        { 501210, C::VGUISystemPotLink },
        { 501211, C::VGUISystemEthernetLink },
        { 501212, C::VGUISystemDanteConnectionDetailLink },
        { 501301, C::VGUIControlDialComponent },
        { 501302, C::VGUIControlMeterComponent },
        { 501303, C::VGUIControlButtonComponent },
        { 501304, C::VGUIDrawingLabelComponent },
        { 501305, C::VGUIDrawingImageComponent },
        { 501306, C::VGUIControlLedComponent },
        { 501307, C::VGUIDrawingPageButtonComponent },
        { 501308, C::VGUIControlPresetButtonComponent },
        { 501309, C::VGUIControlGraphComponent },
        { 501310, C::VGUIControlPresetUpdateComponent },
        { 501311, C::VGUIDrawingRectangleComponent },
        { 501312, C::VGUIControlMiniButtonComponent },
        { 501313, C::VGUIControlMiniDialComponent },
        { 501314, C::VGUIDrawingLineComponent },
        { 501315, C::VGUIDrawingEllipseComponent },
        { 501316, C::VGUIDrawingWebBrowserComponent },
        { 501317, C::VGUIControlTextBoxComponent },
    };
    for (const auto& row : schematicAndPanelViews)
        rows.push_back(vview(row.id, row.objectClass));
}

void vaddRefusals(std::vector<VObjectTypeRange>& rows)
{
    static constexpr int32_t notYetImplemented[][2] = {
        { 0, 0 },           { 113002, 113002 }, { 114000, 114001 }, { 120000, 120000 }, { 130000, 130000 },
        { 130002, 130002 }, { 130006, 130006 }, { 130011, 130011 }, { 130016, 130018 }, { 220014, 220016 },
        { 230001, 230002 }, { 240000, 240030 }, { 243000, 243019 }, { 245000, 245001 }, { 310000, 310000 },
        { 2000000, 3999999 }
    };
    for (const auto& span : notYetImplemented)
        rows.push_back(vrefuse(span[0], span[1], VObjectTypeKind::notYetImplemented));

    rows.push_back(vrefuse(610000, 610008, VObjectTypeKind::processor));
}

std::vector<VObjectTypeRange> vmakeTable()
{
    std::vector<VObjectTypeRange> rows;
    vaddDSPModules(rows);
    vaddSystemView(rows);
    vaddPointsAndLinks(rows);
    vaddPanelControls(rows);
    vaddDocumentObjects(rows);
    vaddProjectDevices(rows);
    vaddProxiesAndPhysicalDevices(rows);
    vaddViews(rows);
    vaddRefusals(rows);

    std::sort(rows.begin(), rows.end(),
              [](const VObjectTypeRange& a, const VObjectTypeRange& b) { return a.first < b.first; });
    for (size_t index = 1; index < rows.size(); ++index)
        jassert(rows[index - 1].last < rows[index].first); // the ranges must never overlap
    return rows;
}

const std::vector<VObjectTypeRange>& vgetTable()
{
    static const std::vector<VObjectTypeRange> table = vmakeTable();
    return table;
}
} // namespace

VObjectTypeEntry vlookUpObjectType(int32_t typeID) noexcept
{
    const auto& table = vgetTable();
    // The first range that ends at or after the id; it holds the id when it also starts at or before it.
    const auto found = std::lower_bound(table.begin(), table.end(), typeID,
                                        [](const VObjectTypeRange& range, int32_t id) { return range.last < id; });
    if (found == table.end() || found->first > typeID)
        return {};
    return found->entry;
}

std::span<const VObjectTypeRange> vgetObjectTypeRanges() noexcept
{
    const auto& table = vgetTable();
    return { table.data(), table.size() };
}

juce::String vgetObjectTypeRefusal(VObjectTypeKind kind, int32_t typeID)
{
    switch (kind)
    {
        case VObjectTypeKind::processor:
            return "VBaseObject->VcreateObject: Should not instantiate DSP Processor Object object ID "
                   + juce::String(typeID);
        case VObjectTypeKind::notYetImplemented:
            return "VBaseObject->VcreateObject: Not Yet Implemented object ID " + juce::String(typeID);
        case VObjectTypeKind::buildsClass:
        case VObjectTypeKind::unknown:
            break;
    }
    return "VBaseObject->VcreateObject: Unknown object ID " + juce::String(typeID);
}
