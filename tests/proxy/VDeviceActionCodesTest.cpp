#include "proxy/VDeviceActionCodes.h"

#include <gtest/gtest.h>

TEST(VDeviceActionCodes, TheTableHoldsTheLettersAndTheEmptyCode)
{
    EXPECT_EQ(vgetActionCodeText(0), "a");
    EXPECT_EQ(vgetActionCodeText(25), "z");
    EXPECT_EQ(vgetActionCodeText(26), "A");
    EXPECT_EQ(vgetActionCodeText(35), "J");
    EXPECT_EQ(vgetActionCodeText(36), "");
    EXPECT_EQ(vgetActionCodeText(37), "");
    EXPECT_EQ(vgetActionCodeText(-1), "");
    juce::StringArray all;
    for (int32_t index = 0; index < VDeviceActionCode::count; ++index)
        all.addIfNotAlreadyThere(vgetActionCodeText(index));
    EXPECT_EQ(all.size(), VDeviceActionCode::count);
    EXPECT_EQ(vmakeActionMessage(VDeviceActionCode::identityChanged, -5), "a@-5");
    EXPECT_EQ(vmakeActionMessage(VDeviceActionCode::transmitNameChanged, 5), "q@5");
    EXPECT_EQ(vmakeActionMessage(VDeviceActionCode::readyChanged), "b");
}

TEST(VDeviceActionCodes, MessagesAreReadInThePhysicalDevicesOrder)
{
    const struct
    {
        const char* message;
        bool known;
        int32_t index;
        int32_t number;
    } cases[] = {
        { "a", true, 0, 0 },          { "j", true, 9, 0 },       { "", true, 36, 0 },
        { "k", true, 10, 0 },         { "p", true, 15, 0 },      { "q@5", true, 16, 5 },
        { "z@5", true, 25, 5 },       { "F@127", true, 31, 127 }, { "q", true, 16, 0 },
        { "y@-1", true, 24, -1 },     { "G", true, 32, 0 },      { "I", true, 34, 0 },
        { "J@1", true, 35, 1 },       { "J", true, 35, 0 },      { "H", false, 0, 0 },
        { "k@3", false, 0, 0 },       { "a@1", false, 0, 0 },    { "G@1", false, 0, 0 },
        { "b ", false, 0, 0 },        { "K", false, 0, 0 },      { "@", false, 0, 0 },
        { "qq@1", false, 0, 0 },
    };
    for (const auto& testCase : cases)
    {
        int32_t index = -7;
        int32_t number = -7;
        EXPECT_EQ(vdecodeActionMessage(testCase.message, index, number), testCase.known) << testCase.message;
        if (testCase.known)
        {
            EXPECT_EQ(index, testCase.index) << testCase.message;
            EXPECT_EQ(number, testCase.number) << testCase.message;
        }
        else
        {
            EXPECT_EQ(index, -7) << testCase.message;
            EXPECT_EQ(number, -7) << testCase.message;
        }
    }
}

TEST(VDeviceActionCodes, EverySentMessageReadsBackAsItsCode)
{
    for (int32_t index = 0; index < VDeviceActionCode::count; ++index)
    {
        if (index == VDeviceActionCode::notSent)
            continue;
        const bool carriesNumber = (index >= VDeviceActionCode::transmitNameChanged
                                    && index <= VDeviceActionCode::receiveSubscriptionConfirmed)
                                   || index == VDeviceActionCode::danteInterfaceStatistics;
        const auto message = carriesNumber ? vmakeActionMessage(index, 3) : vmakeActionMessage(index);
        int32_t decoded = -1;
        int32_t number = -1;
        ASSERT_TRUE(vdecodeActionMessage(message, decoded, number)) << message;
        EXPECT_EQ(decoded, index) << message;
        EXPECT_EQ(number, carriesNumber ? 3 : 0) << message;
        EXPECT_EQ(visDanteActionCode(index), index >= 10 && index <= 35) << index;
    }
}
