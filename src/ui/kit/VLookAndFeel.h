#pragma once

#include "core/settings/VFontChooser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

#include <cstdint>
#include <future>
#include <map>
#include <mutex>
#include <optional>

/** The console's one look-and-feel: JUCE's LookAndFeel_V3 with one installed typeface per user-interface
    language as the default sans-serif typeface (the typefaces of font collection files included), and the
    fonts of text buttons, popup menus, the menu bar and combo boxes scaled by the process-wide font scale (one
    of four sizes, VsetFontSize). It sets no colours.

    One instance lives for the whole run: VinstallDefault creates it, attaches it to the settings (which apply
    the font and size stored for the current language) and makes it the desktop's default look-and-feel; the
    main component removes it at shutdown with VremoveDefault. Message thread only. */
class VLookAndFeel : public juce::LookAndFeel_V3,
                     public VFontChooser
{
public:
    /** Picks the preferred font of the current language among the installed typefaces; without one of them the
        system's default font stays (font-size index 1). The installed typefaces are asked for one by one
        (VFontCollections::VisInstalled), so that the start-up does not wait for a scan of every font; the full
        list is made when VgetAvailableFontNames is first asked. */
    VLookAndFeel();

    /** The same, taking these names as the installed typefaces. */
    explicit VLookAndFeel(juce::StringArray installedTypefaceNames);

    ~VLookAndFeel() override;

    /** Makes a new look-and-feel from the settings and the desktop's default, replacing (and then deleting)
        the one installed before. */
    static VLookAndFeel& VinstallDefault();

    /** Starts JUCE's scan of every font file of the system (its list of typefaces, made once per process) on a
        thread of its own, for a program to call at its start, before anything of it draws or measures text: the
        scan then runs while the program makes its window. The next look-and-feel made waits for the scan to end,
        so that JUCE's list is never made or read on two threads at once. Message thread only; a second call
        while a scan runs starts none. */
    static void VstartSystemFontScan();

    /** Gives the desktop its own look-and-feel back, detaches the instance from the settings and deletes it. */
    static void VremoveDefault();

    /** The installed instance; null before VinstallDefault and after VremoveDefault. */
    static VLookAndFeel* VgetDefault() noexcept;

    // VFontChooser
    /** Takes the first of the current language's preferred typefaces that is installed (exact name), with its
        font-size index. The console's long-standing choices come first, then those a Linux system has. */
    bool vpickPerferredFonts() override;
    /** Takes an installed typeface by its exact, case-sensitive name; false and no change otherwise. */
    bool VsetDefaultFontTypeFaceName(const juce::String& typefaceName) override;
    /** Stores the index; 0 to 3 set the font scale to 1.3, 1.0, 0.9 or 0.8, any other value keeps it. */
    void VsetFontSize(int32_t fontSizeIndex) override;
    int32_t VgetFontSize() const override { return fontSizeIndex; }
    juce::String VgetDefaultFontTypeFaceName() const override { return defaultFontName; }

    /** Every installed typeface name, sorted (the preferences list them); collected on the first call, or the
        names given at construction. */
    const juce::StringArray& VgetAvailableFontNames() const;

    /** The current font scale of the process; 1.0 until a font size is set. */
    static float VgetFontScale() noexcept;

    /** Told, on the message thread, after the process's font scale (the preferences' font size) or the default
        typeface (a language of another script) has changed, so that components which size themselves from their
        captions lay them out again at once. */
    struct FontListener
    {
        virtual ~FontListener() = default;
        virtual void VfontChanged() = 0;
    };
    /** A listener is added once; it removes itself before it goes. */
    static void VaddFontListener(FontListener* listener);
    static void VremoveFontListener(FontListener* listener);

    /** The 15-point height at a font-size index, changing nothing: 19.5, 15, 13.5 or 12 for 0 to 3, and 13.5
        for any other index. */
    static float VgetFontHeightForSize(int32_t fontSizeIndex) noexcept;

    // juce::LookAndFeel
    /** Resolves typefaces of font collection files too (VFontCollections), which JUCE cannot load itself; the
        desktop's default look-and-feel resolves the fonts of every component. The default family comes with
        its CJK or Latin partner (VFallbackTypeface). Each family and style is resolved once and kept until the
        default typeface changes, since JUCE's own cache holds only a few typefaces and every thread that draws
        (exports too) asks again: any thread. */
    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;

    // The one rule every caption of the console is fitted by -----------------------------------------------

    /** The smallest font height a caption is drawn at (type of about 9 px on a screen of scale 1). */
    static constexpr float minimumCaptionHeight = 10.0f;
    /** The least contrast ratio (as the WCAG define it) between a caption's colour and what it is drawn on. */
    static constexpr float minimumCaptionContrast = 4.5f;

    /** A caption as the rule fits it into a box: the font it is drawn in and its lines. */
    struct CaptionFit
    {
        juce::Font font;
        juce::StringArray lines;
        bool cut = false;  // the last line ends in an ellipsis: the whole text did not fit even at the minimum

        /** The width of the widest line, as drawn at the fit's font. */
        float VgetWidth() const
        {
            float widest = 0.0f;
            for (const auto& line : lines)
                widest = std::max(widest, font.getStringWidthFloat(line));
            return widest;
        }
    };

    /** Fits the text into the box: at the preferred font's height it wraps at word boundaries (between words,
        and between the characters of Chinese text) onto as many lines as the box holds, never inside a word;
        when that is not enough the font gets smaller, down to minimumCaptionHeight and never below it (a
        preferred font below it is raised to it; a font taller than the box is made smaller to the box's height
        as long as that is not below the minimum). At the minimum the glyphs may get narrower, down to JUCE's
        narrowest fitted text (seven tenths). Only when even that cannot hold the whole text are the lines that
        fit kept and the last one cut with an ellipsis; a box too narrow for the ellipsis shows nothing. A line break in the text is kept. Pure:
        any thread. */
    static CaptionFit VfitCaption(const juce::String& text, const juce::Font& preferredFont,
                                  juce::Rectangle<int> box);

    /** Draws the text by VfitCaption in the box, the lines placed by the justification, in the colour made
        readable on the background (VgetReadableColour; a transparent background leaves the colour as it is).
        Tells the caption listeners on the message thread. */
    static void VdrawCaption(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box,
                             juce::Justification justification, const juce::Font& preferredFont,
                             juce::Colour colour, juce::Colour background);

    /** The colour itself when its contrast ratio on the (opaque part of the) background reaches
        minimumCaptionContrast, else black or white, whichever stands out more; the alpha stays. */
    static juce::Colour VgetReadableColour(juce::Colour colour, juce::Colour background) noexcept;

    /** The contrast ratio of two colours, 1 to 21, from their relative luminance (alpha ignored). */
    static float VgetContrastRatio(juce::Colour first, juce::Colour second) noexcept;

    /** The colour a disabled widget draws its text in: the text colour greyed towards the (opaque part of the)
        background as JUCE's half alpha greys it, but only as far as minimumCaptionContrast allows, so that the
        text reads as disabled and stays legible; opaque, with the text colour's alpha. The text colour at half
        alpha on a transparent background (what it stands on is not known); the colour itself where even that
        falls below the floor (the caption rule then makes it black or white). */
    static juce::Colour VgetDisabledTextColour(juce::Colour colour, juce::Colour background) noexcept;

    /** The colour a widget's text stands on: the widget's own background where it has one (a label's, a combo
        box's, a text editor's), else that of the nearest ancestor that has one or that names what its children
        stand on (juce::ResizableWindow::backgroundColourId set on it); a colour that is not opaque is laid over
        what stands behind it. Transparent when none is known. Message thread. */
    static juce::Colour VgetBackgroundBehind(const juce::Component& component);

    /** Told of every caption the rule draws (on the message thread): what the screens show can be checked
        against the rule while they paint. A colour not known to the drawer comes as transparent. */
    struct CaptionListener
    {
        virtual ~CaptionListener() = default;
        virtual void VcaptionDrawn(const juce::String& text, juce::Rectangle<int> box, const CaptionFit& fit,
                                   juce::Colour colour, juce::Colour background) = 0;
    };
    static void VaddCaptionListener(CaptionListener* listener);
    /** Tells the caption listeners of a caption drawn by the rule elsewhere (VLaidOutText keeps its fit). */
    static void VreportCaption(const juce::String& text, juce::Rectangle<int> box, const CaptionFit& fit,
                               juce::Colour colour, juce::Colour background);
    static void VremoveCaptionListener(CaptionListener* listener);

    // juce::Label::LookAndFeelMethods
    /** JUCE's label with its text drawn by VdrawCaption (the label's font as the preferred one). */
    void drawLabel(juce::Graphics& g, juce::Label& label) override;

    // juce::Button::LookAndFeelMethods
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    /** The caption by VdrawCaption between JUCE's margins, on the button's colour. */
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;
    /** JUCE's toggle (its focus frame, its tick box in front) with the caption at the font size the user picked,
        as high as the toggle allows, drawn by VdrawCaption beside the box. */
    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down) override;
    /** The toggle's caption as drawToggleButton draws it (beside the tick box, at the toggle's font), in this
        colour on this background: for a surface that draws it again over the toggle (the offline cover). */
    static void VdrawToggleCaption(juce::Graphics& g, const juce::ToggleButton& button, juce::Colour colour,
                                   juce::Colour background);
    /** As wide as the caption needs on one line at the toggle's font, beside its tick box. */
    void changeToggleButtonWidthToFitText(juce::ToggleButton& button) override;

    // juce::TableHeaderComponent::LookAndFeelMethods
    /** JUCE's heading (its highlight and sort arrow, bold at half the header's height, 4 px in from either side)
        drawn by VdrawCaption: never squeezed while the column has room for it. */
    void drawTableHeaderColumn(juce::Graphics& g, juce::TableHeaderComponent& header, const juce::String& columnName,
                               int columnId, int width, int height, bool isMouseOver, bool isMouseDown,
                               int columnFlags) override;

    // juce::TabbedButtonBar::LookAndFeelMethods
    /** The tab caption's font: that of a text button of the tab bar's usual 25 px depth, at the font size the user
        picked (whatever the bar's depth, which follows the font instead: VgetTabBarDepth). */
    juce::Font getTabButtonFont(juce::TabBarButton& button, float depth) override;
    /** As long as the caption needs on one line at the tab font with the side margins kept, and at least twice the
        depth (JUCE's least); the bar makes its tabs shorter where they do not all fit. */
    int getTabButtonBestWidth(juce::TabBarButton& button, int tabDepth) override;
    /** JUCE's tab (its shading and outline) with the caption drawn by VdrawCaption in the text area, 4 px in above
        and below. Tabs at the top or the bottom only: the console has no others. */
    void drawTabButton(juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown) override;

    /** The depth a tab bar of the given depth needs for the tab captions at the current font size: the given one,
        or more where the caption with its margins above and below would not fit (at the largest font size). */
    static int32_t VgetTabBarDepth(int32_t depth) noexcept;

    // juce::ProgressBar::LookAndFeelMethods
    /** JUCE's bar with its text drawn by VdrawCaption at JUCE's six tenths of the bar's height times the font
        scale (JUCE's own text ignored the font size, 9 px on a 15 px bar). */
    void drawProgressBar(juce::Graphics& g, juce::ProgressBar& bar, int width, int height, double progress,
                         const juce::String& textToShow) override;

    // juce::PopupMenu::LookAndFeelMethods
    juce::Font getPopupMenuFont() override;
    int getMenuBarItemWidth(juce::MenuBarComponent& menuBar, int itemIndex, const juce::String& itemText) override;
    juce::Font getMenuBarFont(juce::MenuBarComponent& menuBar, int itemIndex, const juce::String& itemText) override;
    /** A menu's window, once it has gone, has the windows painted again where it stood. */
    void preparePopupMenuWindow(juce::Component& newWindow) override;

    // juce::ComboBox::LookAndFeelMethods
    juce::Font getComboBoxFont(juce::ComboBox& box) override;

    // juce::AlertWindow::LookAndFeelMethods
    /** JUCE's alert box with its icon drawn small and whole inside the box (VgetAlertIconArea): JUCE draws it
        130 px large, standing out over the box's top left corner, which cuts it off, and on a short box reaching
        under the first button. */
    void drawAlertBox(juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                      juce::TextLayout& textLayout) override;

    /** JUCE's alert box texts at the font size the user picked: the message at 15 px times its scale (the title a
        tenth larger and bold, as JUCE derives it), the captions above its fields at 12 px times the scale, never
        below minimumCaptionHeight. JUCE drew them at one size whatever the setting, beside buttons that follow it. */
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    /** The largest side of an alert box's icon. */
    static constexpr int32_t alertIconSize = 48;
    /** The square the icon of an alert box is drawn in: centred in the 80 px column that JUCE keeps free left of
        the text (which starts 10 px in), level with the title, alertIconSize large, smaller where the highest of
        the box's buttons and fields (childrenTop) would come nearer than 4 px below it; empty where no room is
        left. */
    static juce::Rectangle<int> VgetAlertIconArea(int32_t childrenTop) noexcept;

    /** The width a button of a fixed narrow width needs for its caption: the narrow width, unless the caption
        would not fit there on one line even made as small as the caption rule makes button captions (to seven
        tenths of the font, not below the minimum; from the middle font sizes up in the languages with longer
        words); then as wide as that one line with the side margins kept on a button this high. */
    static int32_t VgetButtonWidthForCaption(juce::TextButton& button, int32_t narrowWidth, int32_t buttonHeight);

    /** The width a button of a fixed narrow width needs for its caption at the button's full font height (or the
        height of its caption's box, where that is lower) on one line, with the side margins kept on a button this high (the narrow width when the caption fits there), as
        far as the room allows; never less than VgetButtonWidthForCaption. For buttons whose captions should read
        at the size of those beside them ("OK" beside "Abbrechen"). */
    static int32_t VgetButtonWidthInRoom(juce::TextButton& button, int32_t narrowWidth, int32_t buttonHeight,
                                         int32_t room);

    /** The font height the caption rule draws a button's caption at, on one line of a button this high: the button
        font's height, or the height of its caption's box where that is lower, never below minimumCaptionHeight. */
    static float VgetButtonCaptionHeight(juce::TextButton& button, int32_t buttonHeight);

    /** The height a button of a fixed low height needs for its caption box to hold the caption at the font of that
        height (JUCE's margins above and below kept), as far as the room allows; never less than lowHeight. With
        VgetButtonWidthInRoom for the width, a small button's caption reads at full size where there is room. */
    static int32_t VgetButtonHeightInRoom(juce::TextButton& button, int32_t lowHeight, int32_t room);

    /** The height a button of this width needs to draw its caption at the font of the low height, wrapped at words
        onto as many lines as that takes (JUCE's margins kept), as far as the room allows (where the room cannot give
        it that font, the least height at which it is drawn largest); never less than lowHeight. For buttons whose
        width cannot grow as far as a long caption needs on one line. */
    static int32_t VgetButtonHeightForWrappedCaption(juce::TextButton& button, int32_t width, int32_t lowHeight,
                                                     int32_t room);

    /** The widths of buttons of this height side by side in a row of this width, left to right, adding up to the
        width: equal shares, unless a caption needs more at full size (VgetButtonWidthInRoom); then that button
        takes what it needs and the others share the rest equally, as far as their own needs leave room. Where the
        row cannot give every caption its need, each button keeps the side margins and shares the rest in
        proportion to its caption, so that all are made as small. */
    static juce::Array<int32_t> VshareButtonRow(const juce::Array<juce::TextButton*>& buttons, int32_t width,
                                                int32_t buttonHeight);

    /** A button's usual height where its caption is drawn there at nine tenths of its font at least (a caption box
        somewhat lower than the font, at the smaller font sizes); else VgetButtonHeightInRoom from the usual height:
        for the low buttons whose captions would be small only at the larger sizes. */
    static int32_t VgetButtonHeightForSmallCaption(juce::TextButton& button, int32_t usualHeight, int32_t room);

private:
    bool visAvailable(const juce::String& typefaceName) const;
    void vsetDefaultFontName(const juce::String& typefaceName);
    juce::Typeface::Ptr vresolveTypeface(const juce::Font& font, const juce::String& defaultName);

    mutable std::optional<juce::StringArray> availableFontNames;  // made when first needed, under typefaceLock
    juce::String defaultFontName;  // written on the message thread under typefaceLock, read by any thread under it
    mutable std::mutex typefaceLock;
    std::mutex resolutionLock;  // held while a typeface is resolved; taken before typefaceLock, never under it
    std::map<juce::String, juce::Typeface::Ptr> resolvedTypefaces;  // by family and style; under typefaceLock
    uint32_t defaultFontGeneration = 0;                              // one up at each change; under typefaceLock
    int32_t fontSizeIndex = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VLookAndFeel)
};
