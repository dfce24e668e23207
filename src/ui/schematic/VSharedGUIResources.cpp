#include "ui/schematic/VSharedGUIResources.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/resources/VNamedResource.h"

namespace
{
VSingletonHolder<VSharedGUIResources>& vholder()
{
    static VSingletonHolder<VSharedGUIResources> holder("VSharedGUIResources", VShutdownRank::sharedGUIResources);
    return holder;
}

constexpr const char* blankImageName = "BlankImage_png";

// In the order of VSharedImageId.
constexpr std::array<const char*, vsharedImageCount> imageNames { {
    "NetworkPortOn_png", "NetworkPortOff_png", "ReadyIcon_png", "NetworkInterface_png", "RS232_png", "RS485_png",
    "Pot_png", "PleaseWait_png", "MuteIcon_png", "OverheatIcon_png", "DanteIcon_png", "LockIcon_png",
    "UnlockIcon_png", "WarningIcon_png", "ErrorIcon_png", "Tile_png", "TransparentTileBlack_png", "StopCursor_png",
} };

// A closed outline of straight edges through the points, in order.
std::unique_ptr<juce::Path> vpolygon(std::initializer_list<juce::Point<float>> points)
{
    auto path = std::make_unique<juce::Path>();
    path->setUsingNonZeroWinding(true);
    bool first = true;
    for (const auto& point : points)
    {
        if (first)
            path->startNewSubPath(point);
        else
            path->lineTo(point);
        first = false;
    }
    path->closeSubPath();
    return path;
}

juce::Colour vargb(uint32_t argb) noexcept
{
    return juce::Colour(argb);
}
} // namespace

VSharedGUIResources::VSharedGUIResources(VResourceLookup resourceLookup)
    : lookup(resourceLookup != nullptr ? resourceLookup : &vgetNamedResource)
{
}

VSharedGUIResources::~VSharedGUIResources()
{
    Vrelease();
}

VSharedGUIResources& VSharedGUIResources::VgetInstance()
{
    return vholder().VgetOrCreate([] { return std::make_unique<VSharedGUIResources>(); });
}

void VSharedGUIResources::Vload()
{
    vbuildSymbols();
    vbuildPalette();
    vloadImages();
}

void VSharedGUIResources::Vrelease()
{
    for (auto& symbol : symbols)
        symbol.reset();
    for (auto& image : images)
        image = {};
    stopCursor.reset();
}

const juce::Path* VSharedGUIResources::VgetPinSymbol(VPinSymbol symbol) const noexcept
{
    const auto index = static_cast<size_t>(symbol);
    return index < symbols.size() ? symbols[index].get() : nullptr;
}

const VSharedImage& VSharedGUIResources::VgetImage(VSharedImageId image) const noexcept
{
    static const VSharedImage none;
    const auto index = static_cast<size_t>(image);
    return index < images.size() ? images[index] : none;
}

const char* VSharedGUIResources::VgetImageName(VSharedImageId image) noexcept
{
    const auto index = static_cast<size_t>(image);
    return index < imageNames.size() ? imageNames[index] : "";
}

namespace
{
juce::Image vdecodeResource(VSharedGUIResources::VResourceLookup lookup, const char* resourceName)
{
    int32_t size = 0;
    const char* bytes = lookup(resourceName, size);
    if (bytes == nullptr || size <= 0)
        return {};
    return juce::ImageCache::getFromMemory(bytes, size);
}
} // namespace

juce::Image VSharedGUIResources::VgetResourceImage(const juce::String& resourceName)
{
    return vdecodeResource(&vgetNamedResource, resourceName.toRawUTF8());
}

juce::Image VSharedGUIResources::VgetResourceImageOrBlank(const juce::String& resourceName)
{
    auto image = VgetResourceImage(resourceName);
    return image.isValid() ? image : VgetResourceImage(blankImageName);
}

juce::Colour VSharedGUIResources::VwithAlphaFraction(juce::Colour base, float fraction) noexcept
{
    const auto alpha = fraction <= 0.0f ? 0 : (fraction >= 1.0f ? 255 : static_cast<int>(fraction * 255.996f));
    return base.withAlpha(static_cast<juce::uint8>(alpha));
}

void VSharedGUIResources::vbuildSymbols()
{
    using P = juce::Point<float>;
    auto set = [this](VPinSymbol symbol, std::unique_ptr<juce::Path> path) {
        symbols[static_cast<size_t>(symbol)] = std::move(path);
    };
    // The audio symbols are rounded on the side that faces away from the block.
    auto audioInput = std::make_unique<juce::Path>();
    audioInput->startNewSubPath(0.0f, 0.0f);
    audioInput->lineTo(11.25f, 0.0f);
    audioInput->quadraticTo(15.0f, 4.0f, 11.25f, 8.0f);
    audioInput->lineTo(0.0f, 8.0f);
    audioInput->closeSubPath();
    set(VPinSymbol::audioInput, std::move(audioInput));

    auto audioOutput = std::make_unique<juce::Path>();
    audioOutput->startNewSubPath(15.0f, 0.0f);
    audioOutput->lineTo(15.0f, 8.0f);
    audioOutput->lineTo(3.75f, 8.0f);
    audioOutput->quadraticTo(0.0f, 4.0f, 3.75f, 0.0f);
    audioOutput->closeSubPath();
    set(VPinSymbol::audioOutput, std::move(audioOutput));

    auto audioInOut = std::make_unique<juce::Path>();
    audioInOut->startNewSubPath(7.5f, 0.0f);
    audioInOut->lineTo(11.25f, 0.0f);
    audioInOut->quadraticTo(15.0f, 4.0f, 11.25f, 8.0f);
    audioInOut->lineTo(3.75f, 8.0f);
    audioInOut->quadraticTo(0.0f, 4.0f, 3.75f, 0.0f);
    audioInOut->closeSubPath();
    set(VPinSymbol::audioInOut, std::move(audioInOut));

    set(VPinSymbol::logicInput, vpolygon({ P(0, 0), P(15, 4), P(0, 8) }));
    set(VPinSymbol::logicOutput, vpolygon({ P(0, 4), P(15, 0), P(15, 8) }));
    set(VPinSymbol::logicInOut, vpolygon({ P(0, 4), P(7.5f, 0), P(15, 4), P(7.5f, 8) }));
    set(VPinSymbol::controlInput, vpolygon({ P(0, 0), P(10, 0), P(15, 4), P(10, 8), P(0, 8) }));
    set(VPinSymbol::controlOutput, vpolygon({ P(15, 0), P(15, 8), P(5, 8), P(0, 4), P(5, 0) }));
    set(VPinSymbol::controlInOut,
        vpolygon({ P(7.5f, 0), P(10, 0), P(15, 4), P(10, 8), P(5, 8), P(0, 4), P(5, 0) }));
    set(VPinSymbol::danteChannelVertical,
        vpolygon({ P(12, 0), P(12, 13.333333f), P(6, 20), P(0, 13.333333f), P(0, 0) }));
    set(VPinSymbol::danteChannelHorizontal,
        vpolygon({ P(20, 0), P(20, 12), P(6.666667f, 12), P(0, 6), P(6.666667f, 0) }));
}

void VSharedGUIResources::vbuildPalette()
{
    auto& p = palette;
    p.mainWindowBackground = vargb(0xFFCBCBCB);

    p.defaultComponentColour = vargb(0xFF000000);
    p.defaultBorderColour = vargb(0xFF2F4F4F);
    p.defaultTextColour = vargb(0xFFFFFFFF);
    p.defaultFillColour = vargb(0x00000000);
    p.defaultGradientColour = vargb(0xFF000000);

    p.projectDeviceBlock = vargb(0xFFC0C0C0);
    p.serialGatewayBlock = vargb(0xFFA0A0A0);
    p.systemBlock = vargb(0xFF808080);
    p.dspModuleValid = vargb(0xFF555555);
    p.dspModuleInvalid = VwithAlphaFraction(vargb(0xFF5A0A0A), 0.7f);
    p.dspIOModule = vargb(0xFF808080);
    p.dspPinUnconnected = VwithAlphaFraction(vargb(0xFFFFC0CB), 0.4f);
    p.dspPinConnected = vargb(0xFFFFC0CB);

    p.systemPinUnconnected = VwithAlphaFraction(vargb(0xFF2020A0), 0.4f);
    p.systemPinConnected = vargb(0xFF2020A0);
    p.systemNetworkPinUnconnected = VwithAlphaFraction(vargb(0xFF202020), 0.4f);
    p.systemNetworkPinConnected = vargb(0xFF202020);
    p.systemIconPinUnconnected = VwithAlphaFraction(vargb(0xFFFFC0CB), 0.4f);
    p.systemIconPinConnected = vargb(0xFFFFC0CB);
    p.systemPinSelected = vargb(0xFFC6802F);
    p.systemPinDropTarget = vargb(0xFFFF0000);

    p.dspWire = vargb(0xFF00008B);
    p.systemSignalWire = vargb(0xFF2020A0);
    p.systemOtherWire = vargb(0xFF202020);
    p.systemWireSelected = vargb(0xFFFFA500);

    p.danteChannelRowFill = VwithAlphaFraction(vargb(0xFF84A0E8), 0.4f);
    p.danteChannelUnconnected = VwithAlphaFraction(vargb(0xFFFFA500), 0.4f);
    p.danteChannelConnected = vargb(0xFF4AB436);
    p.danteChannelHighlighted = vargb(0xFF1187D4);
    p.danteSubscriptionFailed = VwithAlphaFraction(vargb(0xFFFF0000), 0.4f);
    p.danteSubscriptionOk = vargb(0xFF00FF00);
    p.danteRoutingHeaderBackground = vargb(0xFF606060);
    p.danteRoutingHeaderText = vargb(0xFFFFFFFF);
    p.danteRoutingChannelBackground = vargb(0xFF999999);
    p.danteRoutingChannelText = vargb(0xFFFFFFFF);

    // The overview tiles' arrow is built with their colours.
    p.danteOverviewTitleBar = vargb(0xFF404040);
    p.danteOverviewText = vargb(0xFFFFFFFF);
    symbols[static_cast<size_t>(VPinSymbol::overviewArrow)] =
        vpolygon({ { 257.0f, 50.0f }, { 267.0f, 40.0f }, { 267.0f, 60.0f } });
    p.danteOverviewOnline = vargb(0xFF008000);
    p.danteOverviewBlack = vargb(0xFF000000);
    p.danteOverviewTile = vargb(0xFF57578E);
    p.danteEditorHighlight = vargb(0xFF008000);
    p.danteConnectionTitleBackground = vargb(0xFF828282);
    p.danteConnectionTitleText = vargb(0xFFD2D2D2);
    p.danteConnectionTransmitterBackground = vargb(0xFFA2A2A2);
    p.danteConnectionTransmitterText = vargb(0xFFE2E2E2);
    p.danteConnectionReceiverBackground = vargb(0xFFA2A2A2);
    p.danteConnectionReceiverText = vargb(0xFFE2E2E2);
    p.networkCard = vargb(0xFF57578E);

    p.libraryBrowserBackground = vargb(0xFFBFC6CD);
    p.libraryBrowserText = vargb(0xFF262626);
    p.libraryBrowserLeafText = vargb(0xFF262626);
    p.libraryBrowserDragableText = vargb(0xFF323232);
    p.libraryBrowserUndragableText = vargb(0xFF121212);
    p.librarySidePanelOutline = vargb(0xFF828282);
    p.librarySidePanelLabelBackground = VwithAlphaFraction(vargb(0xFF000000), 0.6f);
    p.librarySidePanelLabelText = vargb(0xFFD2D2D2);
    p.propertySidePanelOutline = vargb(0xFF828282);
    p.propertySidePanelLabelBackground = VwithAlphaFraction(vargb(0xFF000000), 0.6f);
    p.propertySidePanelLabelText = vargb(0xFFD2D2D2);
    p.propertySheetBackground = vargb(0xFFBFC6CD);
    p.propertySheetFrame = vargb(0xFFDDDDDD);
    p.propertySheetText = vargb(0xFF323232);
    p.propertySheetValueText = vargb(0xFF4D4D4D);
    p.editingDisplayBackground = vargb(0xFFEAEAEA);

    p.mainPanelViewport = vargb(0xFFCDCDCD);
    p.projectTitleBar = vargb(0xFFA0A0A0);
    p.mainPanelTitleBar = vargb(0xFFA0A0A0);
    p.designModeTitleBar = vargb(0xFF606060);
    p.onlineModeTitleBar = vargb(0xFFD06060);
    p.noticeLabelBackground = VwithAlphaFraction(vargb(0xFF000000), 0.6f);
    p.noticeLabelText = vargb(0xFF33FF33);

    p.dialogBackground = vargb(0xFFBFC6CD);
    p.dialogSectionFrame = vargb(0xFFDDDDDD);
    p.dialogSectionTitle = vargb(0xFF5D5D5D);
    p.dialogLabelText = vargb(0xFF323232);
    p.dialogInputBackground = vargb(0xFFEEEEEE);
    p.dialogDisabled = vargb(0xFF9A9A9A);
    p.presetDialogBackground = vargb(0xFF494949);
    p.thirdPartyScreenLight = vargb(0xFF87A7FF);
    p.thirdPartyScreenStrong = vargb(0xFF3757FF);
    p.thirdPartyScreenHighlight = vargb(0xFF37FFFF);
    p.deviceSetupEnabled = vargb(0xFFEDEDED);
    p.deviceSetupDisabled = vargb(0xFF9A9A9A);

    p.controlSelectHandle = VwithAlphaFraction(vargb(0xFFFFFFFF), 0.7f);
    p.controlSelectHandleNone = vargb(0x00000000);
    p.controlSelectHandleHover = VwithAlphaFraction(vargb(0xFFFFA500), 0.3f);
    p.controlSelectHandleActive = VwithAlphaFraction(vargb(0xFF008000), 0.7f);
    p.miniDialOn = VwithAlphaFraction(vargb(0xFF008000), 0.5f);
    p.miniDialOff = VwithAlphaFraction(vargb(0xFFFFC0CB), 0.3f);
    p.buttonDark = vargb(0xFF630000);
    p.buttonRed = vargb(0xFFFF0000);
    p.buttonShade = VwithAlphaFraction(vargb(0xFF000000), 0.5f);
    p.controlHandleTranslucent = VwithAlphaFraction(vargb(0xFFFFC0CB), 0.4f);
    p.sliderHandleHover = VwithAlphaFraction(vargb(0xFFFF0000), 0.3f);
    p.sliderHandleActive = VwithAlphaFraction(vargb(0xFFFF0000), 0.5f);
    p.meterBar = vargb(0xFF00A0DC);
    p.meterBackground = vargb(0xFF003232);
    p.meterPeak = vargb(0xFFFF0000);
}

void VSharedGUIResources::vloadImages()
{
    for (size_t i = 0; i < images.size(); ++i)
        images[i].image = vdecodeResource(lookup, imageNames[i]);
    // The sizes go beside the images once all are decoded; a missing one keeps 0 x 0.
    for (auto& image : images)
    {
        image.width = image.image.isValid() ? image.image.getWidth() : 0;
        image.height = image.image.isValid() ? image.image.getHeight() : 0;
    }
    const auto& cursorImage = images[static_cast<size_t>(VSharedImageId::stopCursor)].image;
    stopCursor.reset();
    if (cursorImage.isValid())
        stopCursor = std::make_unique<juce::MouseCursor>(cursorImage, stopCursorHotSpotX, stopCursorHotSpotY, 1.0f);
}

void vloadSharedGUIResources()
{
    VSharedGUIResources::VgetInstance().Vload();
}

void vreleaseSharedGUIResources()
{
    // Never makes the set: the shutdown may have deleted it already.
    if (auto* resources = vholder().VgetWithoutCreating())
        resources->Vrelease();
}
