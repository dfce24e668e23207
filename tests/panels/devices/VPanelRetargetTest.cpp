#include "panels/VPanelDevicesTestSupport.h"

#include "devices/VBaseDevice.h"
#include "devices/VPanelDeviceSupport.h"
#include "identities/VDSPParameterID.h"
#include "model/VConnectivityComponent.h"
#include "model/VControlPanelContainer.h"
#include "model/VProjectContainer.h"
#include "panels/VControlBaseComponent.h"

#include <gtest/gtest.h>

#include <memory>

// Before a project is saved (and before a push) the panel devices point the parameters of their pages' controls at
// the project's devices, through the maps the project builds.

namespace
{
constexpr int64_t vprocessorAddress = 77;
constexpr int64_t vstaleAddress = 1;

/** A device element with one page that holds a control of the processor's parameter and one that addresses
    every DSP device, both still aimed at an old address. */
juce::String vpanelDevice(const char* deviceTag, int32_t typeID, const char* pageTag, int32_t pageID,
                          int32_t processorCompID)
{
    const auto parameter = "<DSP_CONTROL MN=\"Gain 1\" MID=\"4\" DEVICE_PERM_ID=\"" + juce::String(processorCompID)
                           + "\" DEVICE_PHYSICAL_ID=\"" + juce::String(vstaleAddress) + "\" MT=\"3\" C=\"0\" A=\"0\" P=\"2\"/>";
    juce::String text;
    text << "<" << deviceTag << " DEF_ID=\"" << typeID << "\" NAME=\"Panel " << typeID << "\">"
         << "<" << pageTag << " DEF_ID=\"" << pageID << "\" COMP_ID=\"1\" DISPLAY_ORDER=\"0\" NAME=\"P\">"
         << "<COMPONENT DEF_ID=\"113000\" COMP_ID=\"1\" DISPLAY_ORDER=\"0\">" << parameter << "</COMPONENT>"
         << "<COMPONENT DEF_ID=\"113000\" COMP_ID=\"2\" DISPLAY_ORDER=\"1\" TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\""
         << vstaleAddress << "\">" << parameter << "</COMPONENT>"
         << "</" << pageTag << "></" << deviceTag << ">";
    return text;
}

/** The controls of the device's first page. */
juce::Array<VControlBaseComponent*> vcontrolsOf(VBaseDevice& device)
{
    juce::Array<VControlBaseComponent*> controls;
    int32_t pageIndex = 0;
    if (auto* page = dynamic_cast<VBaseContainer*>(device.VgetNextChild(pageIndex)))
        for (int32_t index = 0; auto* child = page->VgetNextChild(index);)
            if (auto* control = dynamic_cast<VControlBaseComponent*>(child))
                controls.add(control);
    return controls;
}

class VPanelRetargetTest : public VPanelDevicesTest
{
};
} // namespace

TEST_F(VPanelRetargetTest, SavingAProjectPointsThePanelControlsOfTheKindsThatRetargetAtItsDevices)
{
    auto project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
    ASSERT_NE(project, nullptr);
    // The processor: read with a device id that no discovered device has, so it keeps it unmapped.
    auto processor = vcreateObjectAs<VBaseObject>(700000, project.get());
    ASSERT_NE(processor, nullptr);
    const auto processorElement = vparseElement("<CASTORIN_DEVICE DEF_ID=\"700000\" NAME=\"DSP\" MAPPED_DEVICE_ID=\""
                                                + juce::String(vprocessorAddress) + "\"/>");
    ASSERT_TRUE(processor->VloadXML(processorElement.get()));
    ASSERT_NE(dynamic_cast<VBaseDevice*>(processor.get())->VcreateDefaultChild(), nullptr);
    ASSERT_TRUE(project->VaddChild(processor.get()));
    auto* processorDevice = dynamic_cast<VBaseDevice*>(processor.release());
    ASSERT_EQ(processorDevice->VgetMappedDeviceID(), vprocessorAddress);
    const auto processorCompID = dynamic_cast<VBaseObject*>(processorDevice)->VgetCompID();

    const struct
    {
        VPanelKind kind;
        bool retargets;
    } kinds[] = {
        { vpanelKind("touch panel"), true },
        { vpanelKind("PC panel"), true },
        { vpanelKind("control device"), true },
        { vpanelKind("legacy touch panel"), true },
        { vpanelKind("legacy PC panel"), true },
        { vpanelKind("legacy control device"), true },
        { vpanelKind("mini panel"), false }, // its push does it
        { vpanelKind("site master"), false },
        { vpanelKind("legacy site master"), false },
    };
    juce::Array<VBaseDevice*> panels;
    for (const auto& [kind, retargets] : kinds)
    {
        auto device = vcreateObjectAs<VBaseObject>(kind.typeID, project.get());
        ASSERT_NE(device, nullptr) << kind.what;
        const auto element = vparseElement(vpanelDevice(kind.deviceTag, kind.typeID, kind.pageTag, kind.pageID,
                                                        processorCompID));
        ASSERT_TRUE(device->VloadXML(element.get())) << kind.what;
        ASSERT_TRUE(project->VaddChild(device.get()));
        panels.add(dynamic_cast<VBaseDevice*>(device.release()));
        ASSERT_EQ(vcontrolsOf(*panels.getLast()).size(), 2) << kind.what;
    }

    const auto file = juce::File::createTempFile(".pjxml");
    ASSERT_TRUE(project->VsaveProjectXML(file));
    file.deleteFile();

    // A control for all devices addresses every device of the DSP-device map, in the map's order: the processor
    // alone, since the legacy panels and site master are not processors though their class could be one.
    VDeviceIDMap deviceIDs;
    VDeviceIDMap dspDeviceIDs;
    VDeviceAttributeListMap attributeLists;
    project->VbuildDeviceMaps(deviceIDs, dspDeviceIDs, attributeLists);
    juce::Array<int64_t> everyDSPDevice;
    for (VDeviceIDMap::Iterator entry(dspDeviceIDs); entry.next();)
        everyDSPDevice.add(entry.getValue());
    ASSERT_EQ(everyDSPDevice, juce::Array<int64_t>({ vprocessorAddress }));

    for (int index = 0; index < panels.size(); ++index)
    {
        const auto& [kind, retargets] = kinds[index];
        const auto controls = vcontrolsOf(*panels[index]);
        EXPECT_EQ(controls[0]->VgetFirstParameterID()->VgetDevicePhysicalID(),
                  retargets ? vprocessorAddress : vstaleAddress)
            << kind.what;
        const auto expectedList = retargets ? everyDSPDevice : juce::Array<int64_t>({ vstaleAddress });
        EXPECT_EQ(controls[1]->VgetAllDeviceIDs(), expectedList) << kind.what;
        EXPECT_EQ(controls[1]->VgetFirstParameterID()->VgetDevicePhysicalID(), expectedList.getFirst()) << kind.what;
    }
}

TEST_F(VPanelRetargetTest, EveryPageOfTheChildrenIsRetargetedAndOtherChildrenAreSkipped)
{
    auto device = vcreateObjectAs<VBaseObject>(700104, nullptr);
    ASSERT_NE(device, nullptr);
    const auto element = vparseElement("<CASPANEL_TOUCH_DEVICE DEF_ID=\"700104\" NAME=\"T\">"
                                       "<TOUCH_PANEL DEF_ID=\"130013\" COMP_ID=\"1\" DISPLAY_ORDER=\"0\" NAME=\"A\">"
                                       "<COMPONENT DEF_ID=\"113000\" COMP_ID=\"1\">"
                                       "<DSP_CONTROL MN=\"G\" DEVICE_PERM_ID=\"9\" DEVICE_PHYSICAL_ID=\"3\"/></COMPONENT>"
                                       "</TOUCH_PANEL>"
                                       "<TOUCH_PANEL DEF_ID=\"130013\" COMP_ID=\"2\" DISPLAY_ORDER=\"1\" NAME=\"B\">"
                                       "<COMPONENT DEF_ID=\"113001\" COMP_ID=\"1\">"
                                       "<DSP_CONTROL MN=\"G\" DEVICE_PERM_ID=\"4\" DEVICE_PHYSICAL_ID=\"3\"/></COMPONENT>"
                                       "</TOUCH_PANEL></CASPANEL_TOUCH_DEVICE>");
    ASSERT_TRUE(device->VloadXML(element.get()));
    auto& container = *dynamic_cast<VBaseDevice*>(device.get());

    VDeviceIDMap deviceIDs;
    deviceIDs.set(9, 900);
    VDeviceIDMap dspDeviceIDs;
    VDeviceAttributeListMap attributeLists;
    int32_t code = 1;
    juce::String message = "kept";
    EXPECT_TRUE(VretargetPanelPageControls(deviceIDs, dspDeviceIDs, attributeLists, container, code, message));
    EXPECT_EQ(code, 1);
    EXPECT_EQ(message, "kept");

    juce::Array<int64_t> targets;
    for (int32_t pageIndex = 0; auto* page = dynamic_cast<VBaseContainer*>(container.VgetNextChild(pageIndex));)
        for (int32_t index = 0; auto* child = page->VgetNextChild(index);)
            targets.add(dynamic_cast<VControlBaseComponent*>(child)->VgetFirstParameterID()->VgetDevicePhysicalID());
    // The first page's control finds its device; the second's device is not in the map and gets 0.
    EXPECT_EQ(targets, juce::Array<int64_t>({ 900, 0 }));
}
