#pragma once

#include "ui/kit/VMouseMoveEventFilter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

/** The pin symbols, in the order they are built: audio, logic and control pins by direction (0 input, 1 output,
    2 in-out), the two Dante channel pins, and the arrow of the Dante overview tiles. */
enum class VPinSymbol : int32_t
{
    audioInput,
    audioOutput,
    audioInOut,
    logicInput,
    logicOutput,
    logicInOut,
    controlInput,
    controlOutput,
    controlInOut,
    danteChannelVertical,
    danteChannelHorizontal,
    overviewArrow
};
inline constexpr int32_t vpinSymbolCount = 12;

/** The shared images, each decoded from the embedded PNG of the same name (VSharedGUIResources::VgetImageName). */
enum class VSharedImageId : int32_t
{
    networkPortOn,
    networkPortOff,
    readyIcon,
    networkInterface,
    rs232,
    rs485,
    pot,
    pleaseWait,
    muteIcon,
    overheatIcon,
    danteIcon,
    lockIcon,
    unlockIcon,
    warningIcon,
    errorIcon,
    tile,
    transparentTileBlack,
    stopCursor
};
inline constexpr int32_t vsharedImageCount = 18;

/** A shared image and its size, kept beside it: 0 x 0 when the image is missing. */
struct VSharedImage
{
    juce::Image image;
    int32_t width = 0;
    int32_t height = 0;
};

/** The program-wide colours. Each is transparent black until the resources are loaded. */
struct VSharedPalette
{
    juce::Colour mainWindowBackground;

    // defaults of the movable views
    juce::Colour defaultComponentColour, defaultBorderColour, defaultTextColour, defaultFillColour,
        defaultGradientColour;

    juce::Colour projectDeviceBlock, serialGatewayBlock, systemBlock;
    // A device block: its fill while a mappable device is unmapped, its status lines (mapped or set, missing),
    // its pin labels and the mark of a block whose device holds 3rd-party control configurations. The texts
    // keep 4.5 : 1 against the silver fill and the unmapped shade.
    juce::Colour unmappedDeviceBlock, deviceStatusSet, deviceStatusMissing, deviceBlockPinLabel, thirdPartyMarkRing,
        thirdPartyMark;
    // The frame of a device block whose device was lost while the project is ONLINE.
    juce::Colour lostDeviceMark;
    juce::Colour dspModuleValid, dspModuleInvalid, dspIOModule;
    juce::Colour dspPinUnconnected, dspPinConnected;

    // system pins: audio, logic and control; their network kinds; RS232, RS485, potentiometer and Ethernet
    juce::Colour systemPinUnconnected, systemPinConnected;
    juce::Colour systemNetworkPinUnconnected, systemNetworkPinConnected;
    juce::Colour systemIconPinUnconnected, systemIconPinConnected;
    juce::Colour systemPinSelected, systemPinDropTarget;

    juce::Colour dspWire;
    juce::Colour systemSignalWire, systemOtherWire, systemWireSelected;

    juce::Colour danteChannelRowFill, danteChannelUnconnected, danteChannelConnected, danteChannelHighlighted;
    juce::Colour danteSubscriptionFailed, danteSubscriptionOk;
    juce::Colour danteRoutingHeaderBackground, danteRoutingHeaderText, danteRoutingChannelBackground,
        danteRoutingChannelText;
    juce::Colour danteOverviewTitleBar, danteOverviewText, danteOverviewOnline, danteOverviewBlack,
        danteOverviewTile;
    juce::Colour danteEditorHighlight;
    juce::Colour danteConnectionTitleBackground, danteConnectionTitleText, danteConnectionTransmitterBackground,
        danteConnectionTransmitterText, danteConnectionReceiverBackground, danteConnectionReceiverText;
    juce::Colour networkCard;

    juce::Colour libraryBrowserBackground, libraryBrowserText, libraryBrowserLeafText, libraryBrowserDragableText,
        libraryBrowserUndragableText;
    juce::Colour librarySidePanelOutline, librarySidePanelLabelBackground, librarySidePanelLabelText;
    juce::Colour propertySidePanelOutline, propertySidePanelLabelBackground, propertySidePanelLabelText;
    juce::Colour propertySheetBackground, propertySheetFrame, propertySheetText, propertySheetValueText;
    juce::Colour editingDisplayBackground;
    juce::Colour mainPanelViewport, projectTitleBar, mainPanelTitleBar, designModeTitleBar, onlineModeTitleBar;
    juce::Colour noticeLabelBackground, noticeLabelText;
    juce::Colour dialogBackground, dialogSectionFrame, dialogSectionTitle, dialogLabelText, dialogInputBackground,
        dialogDisabled, presetDialogBackground;
    juce::Colour thirdPartyScreenLight, thirdPartyScreenStrong, thirdPartyScreenHighlight;
    juce::Colour deviceSetupEnabled, deviceSetupDisabled;
    juce::Colour controlSelectHandle, controlSelectHandleNone, controlSelectHandleHover, controlSelectHandleActive;
    juce::Colour miniDialOn, miniDialOff;
    juce::Colour buttonDark, buttonRed, buttonShade;
    juce::Colour controlHandleTranslucent;
    juce::Colour sliderHandleHover, sliderHandleActive;
    juce::Colour meterBar, meterBackground, meterPeak;
};

/** The drawing resources that every schematic, panel and side panel shares: the pin symbols, the palette, the
    small images from the embedded resources and the stop cursor. The console holds one set, built on the message
    thread by vloadSharedGUIResources before the first view exists and released by vreleaseSharedGUIResources
    from the main component's destructor; in between views read it without a lock. A test may build a set of
    its own. */
class VSharedGUIResources
{
public:
    /** The embedded picture that stands in for every picture that cannot be found. */
    static constexpr const char* blankImageName = "BlankImage_png";

    /** Where the stop cursor points inside its 20 x 20 image. */
    static constexpr int32_t stopCursorHotSpotX = 10;
    static constexpr int32_t stopCursorHotSpotY = 10;

    /** How the set finds an embedded resource's bytes: vgetNamedResource, or a test's stand-in. */
    using VResourceLookup = const char* (*)(const char* name, int32_t& size);

    explicit VSharedGUIResources(VResourceLookup resourceLookup = nullptr);
    ~VSharedGUIResources();

    /** The console's one set: empty until vloadSharedGUIResources has run. Message thread. */
    static VSharedGUIResources& VgetInstance();

    /** Builds everything in order: the symbols, the palette, the images with their sizes and the stop cursor. */
    void Vload();
    /** Deletes the symbols, resets every image to the null image and deletes the stop cursor. */
    void Vrelease();

    /** The symbol, or null before loading and after release. */
    const juce::Path* VgetPinSymbol(VPinSymbol symbol) const noexcept;
    const VSharedPalette& VgetPalette() const noexcept { return palette; }
    const VSharedImage& VgetImage(VSharedImageId image) const noexcept;
    /** A plain font of this height, made again only when the height changes: the many texts of one height that a
        view makes in a row (the cable labels of a site) share one typeface look-up. */
    const juce::Font& VgetPlainFont(float height);
    /** The stop cursor, or null when it is not loaded or its image is missing. */
    const juce::MouseCursor* VgetStopCursor() const noexcept { return stopCursor.get(); }

    /** The filters through which every slider handle and every response-graph band handle of the panels delivers
        its drag steps, one drag step per 40 ms each; null before loading and after release. */
    VMouseMoveEventFilter* VgetSliderThumbFilter() const noexcept { return sliderThumbFilter.get(); }
    VMouseMoveEventFilter* VgetGraphThumbFilter() const noexcept { return graphThumbFilter.get(); }

    /** The embedded resource an image is decoded from ("Pot_png"). */
    static const char* VgetImageName(VSharedImageId image) noexcept;

    /** The embedded PNG (or other image) of this resource name, decoded through JUCE's image cache; the null image
        when no resource has that name or its bytes are no image. */
    static juce::Image VgetResourceImage(const juce::String& resourceName);
    /** The same, with "BlankImage_png" standing in for a picture that cannot be found. */
    static juce::Image VgetResourceImageOrBlank(const juce::String& resourceName);

    /** The base colour with the alpha byte of this fraction: f x 255.996 cut to an integer, 0 at or below 0 and
        255 at or above 1 (0.3 gives 0x4C, 0.5 gives 0x7F, where juce::Colour::withAlpha rounds). */
    static juce::Colour VwithAlphaFraction(juce::Colour base, float fraction) noexcept;

private:
    void vbuildSymbols();
    void vbuildPalette();
    void vloadImages();

    const VResourceLookup lookup;
    std::array<std::unique_ptr<juce::Path>, vpinSymbolCount> symbols;
    VSharedPalette palette;
    std::array<VSharedImage, vsharedImageCount> images;
    std::unique_ptr<juce::MouseCursor> stopCursor;
    std::optional<juce::Font> plainFont;
    std::unique_ptr<VMouseMoveEventFilter> sliderThumbFilter;
    std::unique_ptr<VMouseMoveEventFilter> graphThumbFilter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSharedGUIResources)
};

/** Builds the console's shared GUI resources, once, in the main initialisation state of the start-up. */
void vloadSharedGUIResources();
/** Releases them; called by the main component's destructor. */
void vreleaseSharedGUIResources();
