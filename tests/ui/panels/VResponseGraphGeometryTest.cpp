#include "ui/panels/VResponseGraphGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VResponseGraphGeometry;

TEST(VResponseGraphGeometryTest, FrequencyAxisSpansThePlotLogarithmically)
{
    EXPECT_EQ(vfrequencyToX(20.0, 400), 30);
    EXPECT_EQ(vfrequencyToX(20000.0, 400), 430);
    EXPECT_EQ(vfrequencyToX(200.0, 300), 130);
    EXPECT_EQ(vfrequencyToX(630.0, 300), 179); // 179.9, truncated
    EXPECT_NEAR(vdecadeSpan(), 3.0, 1e-12);
}

TEST(VResponseGraphGeometryTest, ZeroLineFollowsTheShownAxes)
{
    struct Case
    {
        const char* what;
        bool magnitude, phase;
        double maximum, minimum;
        int32_t plotHeight, offset;
    };
    const Case cases[] = {
        { "default range: the middle", true, true, 40.0, -40.0, 200, 100 },
        { "+20 to -80 dB", true, false, 20.0, -80.0, 250, 50 },
        { "phase only", false, true, 40.0, -40.0, 201, 101 },
        { "neither shown: the middle", false, false, 20.0, -80.0, 201, 100 },
        { "ends that coincide count as a 10 dB range", true, false, 0.0, 0.0, 200, 200 },
    };
    for (const auto& entry : cases)
        EXPECT_EQ(vzeroLineOffset(entry.magnitude, entry.phase, entry.plotHeight, entry.maximum, entry.minimum),
                  entry.offset)
            << entry.what;
}

TEST(VResponseGraphGeometryTest, LevelAndPhaseAxesMapTheirEndsToThePlotEdges)
{
    EXPECT_DOUBLE_EQ(vmagnitudeToY(40.0, 40.0, -40.0, 200), 20.0);
    EXPECT_DOUBLE_EQ(vmagnitudeToY(-40.0, 40.0, -40.0, 200), 220.0);
    EXPECT_DOUBLE_EQ(vphaseToY(static_cast<double>(3.1416f), 200), 20.0);
    EXPECT_NEAR(vphaseToY(-static_cast<double>(3.1416f), 200), 220.0, 1e-5);
    EXPECT_EQ(vmagnitudeGridStep(200, 40.0, -40.0), 25);
    EXPECT_EQ(vgainToHandleY(0.0, 20.0, -80.0, 250), 70);
    // A range of zero would divide by zero; it is drawn as 10 dB.
    EXPECT_TRUE(std::isfinite(vmagnitudeToY(5.0, 6.0, 6.0, 200)));
    EXPECT_EQ(vmagnitudeGridStep(200, 6.0, 6.0), 200);
    EXPECT_EQ(vgainToHandleY(6.0, 6.0, 6.0, 200), 20);
}

TEST(VResponseGraphGeometryTest, DragsMapToGainAndFrequencyHeldToThePlot)
{
    struct Case
    {
        double pressY, dy, gain;
    };
    for (const auto& entry : { Case { 120.0, 0.0, 0.0 }, Case { 120.0, -50.0, 20.0 }, Case { 120.0, -500.0, 40.0 },
                               Case { 120.0, 500.0, -40.0 } })
        EXPECT_DOUBLE_EQ(vgainFromDrag(entry.pressY, entry.dy, 40.0, -40.0, 200), entry.gain) << entry.dy;

    EXPECT_NEAR(vfrequencyFromDrag(30.0, 100.0, 300), 200.0, 1e-9);
    EXPECT_NEAR(vfrequencyFromDrag(130.0, -1000.0, 300), 20.0, 1e-9);
    EXPECT_NEAR(vfrequencyFromDrag(130.0, 1000.0, 300), 20000.0, 1e-6);
}

TEST(VResponseGraphGeometryTest, SpreadMarkersFollowBandwidthAndAngle)
{
    EXPECT_EQ(vspreadOffset(0.0), 30);
    EXPECT_EQ(vspreadOffset(1.0), 85);
    EXPECT_NEAR(vbandwidthToSpread(static_cast<double>(0.01f)), 0.0, 1e-12);
    EXPECT_NEAR(vbandwidthToSpread(4.0), 1.0, 1e-7);
    EXPECT_NEAR(vspreadToBandwidth(vbandwidthToSpread(1.5)), 1.5, 1e-12);
    EXPECT_NEAR(vspreadToAngle(vangleToSpread(90.0)), 90.0, 1e-12);
    EXPECT_DOUBLE_EQ(vspreadToAngle(1.0), 179.9);

    // Pressed on the right marker at offset 50, dragged 55 pixels further right: one whole spread more.
    const double atPress = vspreadFromDrag(0, 1, true, 50);
    EXPECT_NEAR(vspreadFromDrag(55, 1, true, 50) - atPress, 1.0, 1e-12);
    EXPECT_NEAR(vspreadFromDrag(55, 1, false, 50) , 0.0, 1e-12); // the left marker moves the other way
    EXPECT_NEAR(vspreadFromDrag(80, 8, true, 50) - atPress, 10.0 / 55.0, 1e-12);
    EXPECT_DOUBLE_EQ(vspreadFromDrag(1000000, 1, true, 50), 100.0);
}

TEST(VResponseGraphGeometryTest, MoreClicksDragMoreFinely)
{
    const std::pair<int32_t, int32_t> cases[] = { { 0, 1 }, { 1, 1 }, { 2, 8 }, { 3, 16 }, { 4, 24 } };
    for (const auto& [clicks, divisor] : cases)
        EXPECT_EQ(vdragDivisor(clicks), divisor) << clicks;
}

TEST(VResponseGraphGeometryTest, HandlesAreHitOnTheirCentreAndSelectedMarkers)
{
    using Part = VHandlePart;
    struct Case
    {
        const char* what;
        int32_t kind;
        bool selected;
        int32_t dx, dy;
        Part part;
    };
    const Case cases[] = {
        { "centre", bandwidthHandle, false, 0, 0, Part::centre },
        { "just inside", gainHandle, false, 19, 0, Part::centre },
        { "20 away, unselected", bandwidthHandle, false, 12, 16, Part::none },
        { "right marker of a selected peaking band", bandwidthHandle, true, 50, 0, Part::rightMarker },
        { "left marker of a selected angle band", angleHandle, true, -45, 5, Part::leftMarker },
        { "marker position of an unselected band", bandwidthHandle, false, 50, 0, Part::none },
        { "a selected gain handle has no markers", gainHandle, true, 50, 0, Part::none },
        { "between centre and marker", allPassBandwidthHandle, true, 25, 0, Part::none },
    };
    for (const auto& entry : cases)
        EXPECT_EQ(vhitHandle(entry.kind, entry.selected, 50, entry.dx, entry.dy), entry.part) << entry.what;
}

TEST(VResponseGraphGeometryTest, GraphTypesChooseTheirHandleKinds)
{
    const int32_t kinds[] = { 3, 3, 3, 4, 5, 1, 1, 0 };
    for (int32_t graphType = 0; graphType < 8; ++graphType)
        EXPECT_EQ(vhandleKindOfGraphType(graphType), kinds[graphType]) << graphType;
    EXPECT_TRUE(vhandleMovesGain(gainHandle));
    EXPECT_FALSE(vhandleMovesFrequency(gainHandle));
    EXPECT_FALSE(vhandleMovesGain(angleHandle));
    EXPECT_TRUE(vhandleMovesFrequency(frequencyHandle));
}
