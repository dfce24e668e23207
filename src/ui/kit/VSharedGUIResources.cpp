#include "ui/kit/VSharedGUIResources.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/resources/VNamedResource.h"

namespace
{
VSingletonHolder<VSharedGUIResources>& vholder()
{
    static VSingletonHolder<VSharedGUIResources> holder("VSharedGUIResources", VShutdownRank::sharedGUIResources);
    return holder;
}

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

// One palette entry: its colour, and for a translucent one the fraction its alpha byte is cut from (1 keeps the
// colour's own alpha).
struct PaletteEntry
{
    juce::Colour VSharedPalette::*member;
    uint32_t argb;
    float alphaFraction;
};

// The palette, in the order it is built.
const PaletteEntry paletteEntries[] = {
    { &VSharedPalette::mainWindowBackground, 0xFFCBCBCB, 1.0f },
    { &VSharedPalette::defaultComponentColour, 0xFF000000, 1.0f },
    { &VSharedPalette::defaultBorderColour, 0xFF2F4F4F, 1.0f },
    { &VSharedPalette::defaultTextColour, 0xFFFFFFFF, 1.0f },
    { &VSharedPalette::defaultFillColour, 0x00000000, 1.0f },
    { &VSharedPalette::defaultGradientColour, 0xFF000000, 1.0f },
    { &VSharedPalette::projectDeviceBlock, 0xFFC0C0C0, 1.0f },
    { &VSharedPalette::serialGatewayBlock, 0xFFA0A0A0, 1.0f },
    { &VSharedPalette::unmappedDeviceBlock, 0xFFA0A0A0, 0.6f },
    { &VSharedPalette::deviceStatusSet, 0xFF383838, 1.0f },
    { &VSharedPalette::deviceStatusMissing, 0xFF800000, 1.0f },
    { &VSharedPalette::deviceBlockPinLabel, 0xFF000000, 1.0f },
    { &VSharedPalette::thirdPartyMarkRing, 0xFFFFFFFF, 1.0f },
    { &VSharedPalette::thirdPartyMark, 0xFFFF0000, 1.0f },
    { &VSharedPalette::lostDeviceMark, 0xFFE00000, 1.0f },
    { &VSharedPalette::systemBlock, 0xFF808080, 1.0f },
    { &VSharedPalette::dspModuleValid, 0xFF555555, 1.0f },
    { &VSharedPalette::dspModuleInvalid, 0xFF5A0A0A, 0.7f },
    { &VSharedPalette::dspIOModule, 0xFF808080, 1.0f },
    { &VSharedPalette::dspPinUnconnected, 0xFFFFC0CB, 0.4f },
    { &VSharedPalette::dspPinConnected, 0xFFFFC0CB, 1.0f },
    { &VSharedPalette::systemPinUnconnected, 0xFF2020A0, 0.4f },
    { &VSharedPalette::systemPinConnected, 0xFF2020A0, 1.0f },
    { &VSharedPalette::systemNetworkPinUnconnected, 0xFF202020, 0.4f },
    { &VSharedPalette::systemNetworkPinConnected, 0xFF202020, 1.0f },
    { &VSharedPalette::systemIconPinUnconnected, 0xFFFFC0CB, 0.4f },
    { &VSharedPalette::systemIconPinConnected, 0xFFFFC0CB, 1.0f },
    { &VSharedPalette::systemPinSelected, 0xFFC6802F, 1.0f },
    { &VSharedPalette::systemPinDropTarget, 0xFFFF0000, 1.0f },
    { &VSharedPalette::dspWire, 0xFF00008B, 1.0f },
    { &VSharedPalette::systemSignalWire, 0xFF2020A0, 1.0f },
    { &VSharedPalette::systemOtherWire, 0xFF202020, 1.0f },
    { &VSharedPalette::systemWireSelected, 0xFFFFA500, 1.0f },
    { &VSharedPalette::danteChannelRowFill, 0xFF84A0E8, 0.4f },
    { &VSharedPalette::danteChannelUnconnected, 0xFFFFA500, 0.4f },
    { &VSharedPalette::danteChannelConnected, 0xFF4AB436, 1.0f },
    { &VSharedPalette::danteChannelHighlighted, 0xFF1187D4, 1.0f },
    { &VSharedPalette::danteSubscriptionFailed, 0xFFFF0000, 0.4f },
    { &VSharedPalette::danteSubscriptionOk, 0xFF00FF00, 1.0f },
    { &VSharedPalette::danteRoutingHeaderBackground, 0xFF606060, 1.0f },
    { &VSharedPalette::danteRoutingHeaderText, 0xFFFFFFFF, 1.0f },
    { &VSharedPalette::danteRoutingChannelBackground, 0xFF999999, 1.0f },
    { &VSharedPalette::danteRoutingChannelText, 0xFFFFFFFF, 1.0f },
    { &VSharedPalette::danteOverviewTitleBar, 0xFF404040, 1.0f },
    { &VSharedPalette::danteOverviewText, 0xFFFFFFFF, 1.0f },
    { &VSharedPalette::danteOverviewOnline, 0xFF008000, 1.0f },
    { &VSharedPalette::danteOverviewBlack, 0xFF000000, 1.0f },
    { &VSharedPalette::danteOverviewTile, 0xFF57578E, 1.0f },
    { &VSharedPalette::danteEditorHighlight, 0xFF008000, 1.0f },
    { &VSharedPalette::danteConnectionTitleBackground, 0xFF828282, 1.0f },
    { &VSharedPalette::danteConnectionTitleText, 0xFFD2D2D2, 1.0f },
    { &VSharedPalette::danteConnectionTransmitterBackground, 0xFFA2A2A2, 1.0f },
    { &VSharedPalette::danteConnectionTransmitterText, 0xFFE2E2E2, 1.0f },
    { &VSharedPalette::danteConnectionReceiverBackground, 0xFFA2A2A2, 1.0f },
    { &VSharedPalette::danteConnectionReceiverText, 0xFFE2E2E2, 1.0f },
    { &VSharedPalette::networkCard, 0xFF57578E, 1.0f },
    { &VSharedPalette::libraryBrowserBackground, 0xFFBFC6CD, 1.0f },
    { &VSharedPalette::libraryBrowserText, 0xFF262626, 1.0f },
    { &VSharedPalette::libraryBrowserLeafText, 0xFF262626, 1.0f },
    { &VSharedPalette::libraryBrowserDragableText, 0xFF323232, 1.0f },
    { &VSharedPalette::libraryBrowserUndragableText, 0xFF121212, 1.0f },
    { &VSharedPalette::librarySidePanelOutline, 0xFF828282, 1.0f },
    { &VSharedPalette::librarySidePanelLabelBackground, 0xFF000000, 0.6f },
    { &VSharedPalette::librarySidePanelLabelText, 0xFFD2D2D2, 1.0f },
    { &VSharedPalette::propertySidePanelOutline, 0xFF828282, 1.0f },
    { &VSharedPalette::propertySidePanelLabelBackground, 0xFF000000, 0.6f },
    { &VSharedPalette::propertySidePanelLabelText, 0xFFD2D2D2, 1.0f },
    { &VSharedPalette::propertySheetBackground, 0xFFBFC6CD, 1.0f },
    { &VSharedPalette::propertySheetFrame, 0xFFDDDDDD, 1.0f },
    { &VSharedPalette::propertySheetText, 0xFF323232, 1.0f },
    { &VSharedPalette::propertySheetValueText, 0xFF4D4D4D, 1.0f },
    { &VSharedPalette::editingDisplayBackground, 0xFFEAEAEA, 1.0f },
    { &VSharedPalette::mainPanelViewport, 0xFFCDCDCD, 1.0f },
    { &VSharedPalette::projectTitleBar, 0xFFA0A0A0, 1.0f },
    { &VSharedPalette::mainPanelTitleBar, 0xFFA0A0A0, 1.0f },
    { &VSharedPalette::designModeTitleBar, 0xFF606060, 1.0f },
    { &VSharedPalette::onlineModeTitleBar, 0xFFD06060, 1.0f },
    { &VSharedPalette::noticeLabelBackground, 0xFF000000, 0.6f },
    { &VSharedPalette::noticeLabelText, 0xFF33FF33, 1.0f },
    { &VSharedPalette::dialogBackground, 0xFFBFC6CD, 1.0f },
    { &VSharedPalette::dialogSectionFrame, 0xFFDDDDDD, 1.0f },
    { &VSharedPalette::dialogSectionTitle, 0xFF5D5D5D, 1.0f },
    { &VSharedPalette::dialogLabelText, 0xFF323232, 1.0f },
    { &VSharedPalette::dialogInputBackground, 0xFFEEEEEE, 1.0f },
    { &VSharedPalette::dialogDisabled, 0xFF9A9A9A, 1.0f },
    { &VSharedPalette::presetDialogBackground, 0xFF494949, 1.0f },
    { &VSharedPalette::thirdPartyScreenLight, 0xFF87A7FF, 1.0f },
    { &VSharedPalette::thirdPartyScreenStrong, 0xFF3757FF, 1.0f },
    { &VSharedPalette::thirdPartyScreenHighlight, 0xFF37FFFF, 1.0f },
    { &VSharedPalette::deviceSetupEnabled, 0xFFEDEDED, 1.0f },
    { &VSharedPalette::deviceSetupDisabled, 0xFF9A9A9A, 1.0f },
    { &VSharedPalette::controlSelectHandle, 0xFFFFFFFF, 0.7f },
    { &VSharedPalette::controlSelectHandleNone, 0x00000000, 1.0f },
    { &VSharedPalette::controlSelectHandleHover, 0xFFFFA500, 0.3f },
    { &VSharedPalette::controlSelectHandleActive, 0xFF008000, 0.7f },
    { &VSharedPalette::miniDialOn, 0xFF008000, 0.5f },
    { &VSharedPalette::miniDialOff, 0xFFFFC0CB, 0.3f },
    { &VSharedPalette::buttonDark, 0xFF630000, 1.0f },
    { &VSharedPalette::buttonRed, 0xFFFF0000, 1.0f },
    { &VSharedPalette::buttonShade, 0xFF000000, 0.5f },
    { &VSharedPalette::controlHandleTranslucent, 0xFFFFC0CB, 0.4f },
    { &VSharedPalette::sliderHandleHover, 0xFFFF0000, 0.3f },
    { &VSharedPalette::sliderHandleActive, 0xFFFF0000, 0.5f },
    { &VSharedPalette::meterBar, 0xFF00A0DC, 1.0f },
    { &VSharedPalette::meterBackground, 0xFF003232, 1.0f },
    { &VSharedPalette::meterPeak, 0xFFFF0000, 1.0f },
};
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
    if (sliderThumbFilter == nullptr)
        sliderThumbFilter = std::make_unique<VMouseMoveEventFilter>();
    if (graphThumbFilter == nullptr)
        graphThumbFilter = std::make_unique<VMouseMoveEventFilter>();
}

void VSharedGUIResources::Vrelease()
{
    for (auto& symbol : symbols)
        symbol.reset();
    for (auto& image : images)
        image = {};
    stopCursor.reset();
    plainFont.reset();
    sliderThumbFilter.reset();
    graphThumbFilter.reset();
}

const juce::Font& VSharedGUIResources::VgetPlainFont(float height)
{
    if (! plainFont.has_value() || plainFont->getHeight() != height)
        plainFont.emplace(height, juce::Font::plain);
    return *plainFont;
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
    // The arrow of the Dante overview tiles.
    set(VPinSymbol::overviewArrow, vpolygon({ P(257, 50), P(267, 40), P(267, 60) }));
}

void VSharedGUIResources::vbuildPalette()
{
    for (const auto& entry : paletteEntries)
    {
        const juce::Colour colour(entry.argb);
        palette.*entry.member = entry.alphaFraction < 1.0f ? VwithAlphaFraction(colour, entry.alphaFraction) : colour;
    }
}

void VSharedGUIResources::vloadImages()
{
    // A missing image keeps 0 x 0.
    for (size_t i = 0; i < images.size(); ++i)
    {
        auto& image = images[i];
        image.image = vdecodeResource(lookup, imageNames[i]);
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
